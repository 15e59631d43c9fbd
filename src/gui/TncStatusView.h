// The TNC status dialog on screen: one line per step of the running
// hostmode procedure, an animated icon and Cancel; the logic is the link's.
#pragma once
#include <QDialog>

#include "gui/QtWindowBus.h"
#include "link/TncStatusDialog.h"

class QPlainTextEdit;
class QPushButton;
class QLabel;

namespace qv::gui {

class TncStatusView final : public QDialog, public IWindowTarget {
  public:
    TncStatusView(TncStatusDialog& logic, QWidget* parent);
    ~TncStatusView() override;
    MParam OnMessage(uint32_t msg, MParam mp1, MParam mp2) override;
    QString Text() const;

  protected:
    void showEvent(QShowEvent*) override;
    void timerEvent(QTimerEvent*) override;
    void reject() override;

  private:
    void Refresh();
    TncStatusDialog& logic_;
    QPlainTextEdit* text_;
    QPushButton* cancel_;
    QLabel* icon_;
    int timer_ = 0;
    bool painted_ = false;
    size_t shown_ = 0;
};

// Shows the dialog modally for Initialize_TNC (the wiring passes it to the link).
void RunTncStatusView(TncStatusDialog& dialog);

}  // namespace qv::gui
