// The mail manager: the mails found in one channel's buffer in two views
// side by side (icon, number, from, to, subject | bytes, date, time,
// bulletin id) with a split bar kept in MmrCnrSplit; an icon tells personal
// mail from bulletins. Checked every second for mails that scrolled out,
// with the commands on the selected mail in its pop-up menu and Enter (show
// the mail); a mail dragged out is a temporary file of its lines. One at a
// time.
#pragma once
#include <QDialog>
#include <QIcon>
#include <QPointer>
#include <QTimer>
#include <array>

#include "control/MailManager.h"

class QLabel;
class QMimeData;
class QSplitter;
class QStandardItemModel;
class QTreeView;

namespace qv::gui {

// The columns of the list: the icon, then the cells of MailRow.
inline constexpr int kMailColIcon = 0;
inline constexpr int kMailColFirstText = 1;  // MailRow's cell 0 (the number)
inline constexpr int kMailColBytes = 5;      // the first column of the right view
inline constexpr int kMailColCount = kMailColFirstText + kMailColumns;

class MailManagerWindow : public QDialog {
  public:
    explicit MailManagerWindow(int channel, QWidget* parent = nullptr);
    ~MailManagerWindow() override;
    QTreeView* Mails() const { return left_; }
    QTreeView* Details() const { return right_; }
    QSplitter* Split() const { return split_; }
    QLabel* Status() const { return status_; }
    const MailList& List() const { return list_; }
    int RowCount() const;
    QString Cell(int row, int column) const;
    QIcon Icon(int row) const;
    void SelectRow(int row);
    // A command of the pop-up menu on the selected row (114 on Enter).
    void RunCommand(int command);
    // The one-second check.
    void CheckGone();
    // What a drag of the selected mail carries: its lines written to the
    // next numbered temporary file, as a file URL. Null when gone.
    QMimeData* DragData();
    // The mail view that 114 opened last (tests).
    QDialog* LastView() const { return lastView_.data(); }

  protected:
    void contextMenuEvent(QContextMenuEvent*) override;
    void showEvent(QShowEvent*) override;

  private:
    void Fill();
    void StorePlace();
    const MailEntry* Selected() const;

    MailList list_;
    QStandardItemModel* model_;
    QSplitter* split_;
    QTreeView* left_;
    QTreeView* right_;
    QLabel* status_;
    QTimer timer_;
    std::array<QIcon, 2> icons_;  // bulletin, personal
    QPointer<QDialog> lastView_;
    bool splitPlaced_ = false;
};

// Opens the window for the channel, or brings the open one to the front.
MailManagerWindow* ShowMailManager(QWidget* parent, int channel);

}  // namespace qv::gui
