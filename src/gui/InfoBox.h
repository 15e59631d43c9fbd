// The timed information box: a note with a title and up to two lines that
// closes itself after the time-out unless its check box is cleared. It never
// takes the keyboard: it is shown without activation, so that what the
// operator types goes on into the input or command line it appeared over.
#pragma once
#include <QDialog>
#include <QPointer>

class QCheckBox;

namespace qv::gui {

class InfoBox final : public QDialog {
  public:
    // timeout in seconds (DlgTimeOut): the box goes after timeout + 1 ticks.
    InfoBox(const QString& title, const QString& text, int timeout, QWidget* parent);
    // A box on the heap that deletes itself when it closes.
    static InfoBox* Show(const QString& title, const QString& text, int timeout, QWidget* parent);

    QCheckBox* AutoClose() const { return autoClose_; }
    int Counter() const { return counter_; }
    void Tick();

  protected:
    void done(int r) override;
    void timerEvent(QTimerEvent* e) override;

  private:
    QCheckBox* autoClose_;
    QPointer<QWidget> hadFocus_;
    int timeout_;
    int counter_ = 0;  // -1: stays
    int timerId_ = 0;
};

}  // namespace qv::gui
