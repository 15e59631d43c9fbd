// A session window: one per link channel. Its menu bar line carries the
// channel's status items; its client is the text pane of the channel.
#pragma once
#include <QMainWindow>
#include <array>

#include "display/SessionNotice.h"
#include "gui/QtWindowBus.h"
#include "gui/TextPane.h"

class QLabel;
class QMenu;
class QMimeData;

namespace qv::gui {

class SessionWindow final : public QMainWindow, public IWindowTarget, public ISessionWindowOps {
  public:
    explicit SessionWindow(int channel, QWidget* parent = nullptr);
    ~SessionWindow() override;

    int Channel() const { return channel_; }
    TextPane* Pane() const { return pane_; }
    // Title and status items from the channel table.
    void RefreshState();
    QString StatusItems() const;
    // The popup menu at a desktop position (built on first use).
    void Popup(QPoint at);
    QMenu* PopupMenu() const { return popup_; }
    // What a drag of the selection carries: the text and its temporary file
    // (null without a selection or when the file cannot be written).
    QMimeData* DragData(bool quote);

    MParam OnMessage(uint32_t msg, MParam mp1, MParam mp2) override;

    // ISessionWindowOps
    bool IsVisible() override { return isVisible(); }
    void PopUp() override;
    void Feed(std::string_view run, int colour) override { pane_->Feed(run, colour); }
    void MarkButtonNew() override;
    void AppendToLog(std::string_view run) override;

  protected:
    void closeEvent(QCloseEvent*) override;
    // A click on a status item runs the item's command.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // One file dropped from elsewhere becomes the send-file name (830).
    void dragEnterEvent(QDragEnterEvent*) override;
    void dropEvent(QDropEvent*) override;

  private:
    // The session window's own WM_COMMANDs; false for the others (sends).
    bool OnCommand(int id);
    // A channel dialog (status or bells) is open: a second one waits.
    bool dialogOpen_ = false;

    int channel_;
    TextPane* pane_;
    // The status items of the menu bar line, in their order: 101 (link
    // status), 922 (transfer tag), 798 (remote), 375 (box info), 378
    // (progress), 186 (own call).
    enum { kItemLink, kItemTag, kItemRemote, kItemBox, kItemProgress, kItemOwnCall, kItemCount };
    std::array<QLabel*, kItemCount> items_{};
    bool itemsPlaced_ = false;  // shown on the menu bar line (SessStatEnab)
    QWidget* itemBar_ = nullptr;
    // The status items onto the menu bar line, or off it.
    void PlaceStatusItems(bool on);
    QMenu* popup_ = nullptr;
};

}  // namespace qv::gui
