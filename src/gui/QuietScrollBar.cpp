#include "gui/QuietScrollBar.h"

#include <QStyle>
#include <QStyleOptionSlider>

namespace qv::gui {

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
    // What was painted last still shows the new value: nothing to paint.
    // (A paint still due shows the newest value anyway.)
    if (change == SliderValueChange && everPainted_ && !isSliderDown() && Current() == painted_)
        return;
    QScrollBar::sliderChange(change);
}

void QuietScrollBar::paintEvent(QPaintEvent* e) {
    QScrollBar::paintEvent(e);
    painted_ = Current();
    everPainted_ = true;
}

}  // namespace qv::gui
