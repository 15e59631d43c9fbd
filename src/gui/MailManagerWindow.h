// The mail manager: the mails found in one channel's buffer (from, to,
// subject, bytes, date, time, bulletin id), checked every second for mails
// that scrolled out, with the commands on the selected mail in its pop-up
// menu and Enter (show the mail); a mail dragged out is a temporary file of
// its lines. One at a time.
#pragma once
#include <QDialog>
#include <QTimer>

#include "control/MailManager.h"

class QLabel;
class QMimeData;
class QTreeWidget;

namespace qv::gui {

class MailManagerWindow : public QDialog {
  public:
    explicit MailManagerWindow(int channel, QWidget* parent = nullptr);
    ~MailManagerWindow() override;
    QTreeWidget* Mails() const { return view_; }
    QLabel* Status() const { return status_; }
    const MailList& List() const { return list_; }
    // A command of the pop-up menu on the selected row (114 on Enter).
    void RunCommand(int command);
    // The one-second check.
    void CheckGone();
    // What a drag of the selected mail carries: its lines written to the
    // next numbered temporary file, as a file URL. Null when gone.
    QMimeData* DragData();
    // The mail view that 114 opened last (tests).
    QDialog* LastView() const { return lastView_; }

  protected:
    void contextMenuEvent(QContextMenuEvent*) override;

  private:
    void Fill();
    const MailEntry* Selected() const;

    MailList list_;
    QTreeWidget* view_;
    QLabel* status_;
    QTimer timer_;
    QDialog* lastView_ = nullptr;
};

// Opens the window for the channel, or brings the open one to the front.
MailManagerWindow* ShowMailManager(QWidget* parent, int channel);

}  // namespace qv::gui
