// A scroll bar that repaints when what it shows changes: a new value that
// leaves the slider on the same pixels (a buffer of many lines moves it one
// pixel in tens of lines) costs no paint, and while text streams in the
// slider is painted at most 25 times a second (the value itself is always
// the newest).
#pragma once
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QScrollBar>

namespace qv::gui {

class QuietScrollBar final : public QScrollBar {
  public:
    explicit QuietScrollBar(Qt::Orientation o, QWidget* parent = nullptr);

  protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* e) override;
    void timerEvent(QTimerEvent* e) override;

  private:
    struct Shown {
        QRect slider;
        bool atMinimum = false, atMaximum = false;  // the arrows' states
        bool operator==(const Shown& o) const {
            return slider == o.slider && atMinimum == o.atMinimum && atMaximum == o.atMaximum;
        }
    };
    Shown Current() const;
    Shown painted_;
    bool everPainted_ = false;
    QElapsedTimer sincePaint_;
    QBasicTimer later_;  // a paint put off to the end of the gap
};

}  // namespace qv::gui
