#include "gui/QuietScrollBar.h"

#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimerEvent>

namespace qv::gui {

namespace {
constexpr qint64 kPaintGapMs = 40;
}

QuietScrollBar::QuietScrollBar(Qt::Orientation o, QWidget* parent) : QScrollBar(o, parent) {}

QuietScrollBar::Shown QuietScrollBar::Current() const {
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    Shown s;
    s.slider =
        style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, this);
    s.atMinimum = value() == minimum();
    s.atMaximum = value() == maximum();
    return s;
}

void QuietScrollBar::sliderChange(SliderChange change) {
    // A slider the user drags, and every other change, is painted at once.
    if (change == SliderValueChange && everPainted_ && !isSliderDown()) {
        // What was painted last still shows the new value (a paint still due
        // shows the newest value anyway).
        if (Current() == painted_) return;
        const qint64 since = sincePaint_.elapsed();
        if (since < kPaintGapMs) {
            if (!later_.isActive()) later_.start(static_cast<int>(kPaintGapMs - since), this);
            return;
        }
    }
    QScrollBar::sliderChange(change);
}

void QuietScrollBar::timerEvent(QTimerEvent* e) {
    if (e->timerId() != later_.timerId()) return QScrollBar::timerEvent(e);
    later_.stop();
    // Always: a paint of the bar into a picture (a grab) may have taken the
    // new value for shown.
    update();
}

void QuietScrollBar::paintEvent(QPaintEvent* e) {
    QScrollBar::paintEvent(e);
    painted_ = Current();
    everPainted_ = true;
    sincePaint_.start();
}

}  // namespace qv::gui
