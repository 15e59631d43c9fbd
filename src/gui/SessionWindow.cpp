/*
 * Is the window of one channel: a text pane in the middle and a row of clickable status items on
 * the menu bar line. Keys and item clicks are not handled on the spot but posted as WM_COMMAND to
 * the channel's own bus address, and come back through OnMessage(). There OnCommand() takes the
 * commands it knows and RunChannelCommand gets the rest. State flows the other way: a state
 * message makes RefreshState() read the channel table and settings anew. The window registers
 * itself on the bus when built and must deregister before it dies.
 */
#include "gui/SessionWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QShortcut>
#include <QUrl>

#include "config/Settings.h"
#include "control/ControlMessages.h"
#include "control/ListEdit.h"
#include "control/MailManager.h"
#include "control/SessionCommands.h"
#include "control/SessionPassword.h"
#include "control/TncDialogs.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/FileOps.h"
#include "core/MessageIds.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/StatusMsg.h"
#include "display/Selection.h"
#include "display/SessionCommandIds.h"
#include "gui/ChannelCommands.h"
#include "gui/DragText.h"
#include "gui/EngineOps.h"
#include "gui/Palette.h"
#include "gui/SendDialogs.h"
#include "gui/StationListDialog.h"
#include "gui/Text.h"
#include "gui/TextViewDialog.h"
#include "gui/TncDialogViews.h"
#include "gui/WindowPopUp.h"
#include "services/send/Phrases.h"
#include "tracking/ChannelLog.h"
#include "tracking/SessionFields.h"

namespace qv::gui {

namespace {
// The box info file is shown up to this size.
constexpr int kBoxInfoLines = 100000;
constexpr long kBoxInfoBytes = 10000;
// The command of each status item, in the order of SessionWindow::items_.
constexpr int kItemCommands[] = {kCmdChannelStatus, kCmdSevenPlusItem, kCmdRemoteItem,
                                 kCmdShowBoxInfo,   kCmdFileSlotItem,  kCmdOwnCallItem};
}  // namespace

// Builds the pane and labels first, then wires them, and ends with RefreshState(), which needs all
// the labels to exist.
SessionWindow::SessionWindow(int channel, QWidget* parent)
    : QMainWindow(parent), channel_(channel) {
    setObjectName(QStringLiteral("Session%1").arg(channel));
    // Keeps this window out of Qt's count for quitting the application when the last window
    // closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    pane_ = new TextPane(channel, this);
    setCentralWidget(pane_);
    const Settings& s = Cfg();
    pane_->SetFontText(s.Fnt[channel].view());
    // items_ and kItemCommands run in parallel: the label at index i posts the command at index i.
    // The event filter is needed because a QLabel has no clicked signal.
    for (size_t i = 0; i < items_.size(); ++i) {
        items_[i] = new QLabel(this);
        items_[i]->setObjectName(QStringLiteral("StatusItem%1").arg(kItemCommands[i]));
        items_[i]->installEventFilter(this);
    }
    if (s.SessStatEnab) PlaceStatusItems(true);
    pane_->onOpenInput = [this](int c) { OpenInputFor(channel_, c, this); };
    // Getting the focus makes this the current channel and tells the control window, with a last
    // parameter of 0, that the channel's button is no longer new. MarkButtonNew() posts the same
    // message with 1.
    pane_->onFocus = [this] {
        CurrentChannel() = channel_;
        Bus().Post(WindowId{WinRole::Control, 0}, kMsgButtonNewData, channel_, 0);
    };
    pane_->onPopup = [this](QPoint at) { Popup(at); };
    pane_->onButton3 = [this](int column, int line) { ChannelButton3(channel_, column, line); };
    // The window is the drag's source: it never takes its own drop.
    pane_->onBeginDrag = [this](bool quote) { DragChannelText(this, channel_, quote); };
    pane_->onButton3Double = [this] {
        Bus().Post(ChannelWindow(channel_), WM_COMMAND, kCmdMailManager, 0);
    };
    // The keys of the session frames' accelerator table.
    const std::pair<QKeySequence, int> keys[] = {
        {QKeySequence(Qt::Key_Tab), kCmdOpenPopup},
        {QKeySequence(Qt::SHIFT | Qt::Key_F10), kCmdOpenPopup},
        {QKeySequence(Qt::ALT | Qt::Key_F4), 223},
        {QKeySequence(Qt::ALT | Qt::Key_L), 110},
        {QKeySequence(Qt::ALT | Qt::Key_Q), 188},
        {QKeySequence(Qt::ALT | Qt::Key_R), 111},
        {QKeySequence(Qt::ALT | Qt::Key_H), 213},
        {QKeySequence(Qt::ALT | Qt::Key_G), 199},
        {QKeySequence(Qt::ALT | Qt::Key_O), 189},
        {QKeySequence(Qt::ALT | Qt::Key_C), kCmdConnectRequest},
        {QKeySequence(Qt::ALT | Qt::Key_D), kCmdDisconnectRequest},
        {QKeySequence(Qt::ALT | Qt::Key_S), kCmdStartLog},
    };
    // The id is captured by value, so each shortcut keeps its own command. A QShortcut by default
    // works only while its window is active, which lets all session windows use the same keys.
    for (const auto& [seq, id] : keys) {
        auto* key = new QShortcut(seq, this);
        connect(key, &QShortcut::activated, this,
                [this, id] { Bus().Post(ChannelWindow(channel_), WM_COMMAND, id, 0); });
    }
    // Alt+0 .. Alt+9: phrase 0 .. 9 on the channel.
    for (int i = 0; i < kPhraseCount; ++i) {
        // Relies on Qt's digit keys being consecutive, as are the phrase commands: Alt+3 posts
        // kCmdPhraseFirst + 3.
        auto* key =
            new QShortcut(QKeySequence(Qt::ALT | static_cast<Qt::Key>(Qt::Key_0 + i)), this);
        connect(key, &QShortcut::activated, this, [this, i] {
            Bus().Post(ChannelWindow(channel_), WM_COMMAND, kCmdPhraseFirst + i, 0);
        });
    }
    setAcceptDrops(true);
    // From here on, messages posted to this channel's address can reach OnMessage().
    GuiBus().Register(ChannelWindow(channel), this);
    RefreshState();
}

// Takes the address off the bus so that no later message is delivered to a window that is gone.
SessionWindow::~SessionWindow() {
    GuiBus().Register(ChannelWindow(channel_), nullptr);
}

// Joins the non-empty item texts with single blanks. It reads the label texts and not their
// visibility, so the line is complete even with the items switched off.
QString SessionWindow::StatusItems() const {
    QString line;
    for (QLabel* item : items_) {
        if (item->text().isEmpty()) continue;
        if (!line.isEmpty()) line += QLatin1Char(' ');
        line += item->text();
    }
    return line;
}

// The bar is created on the first switch-on and afterwards only shown or hidden. Switching off
// before it was ever made just records the state.
void SessionWindow::PlaceStatusItems(bool on) {
    itemsPlaced_ = on;
    if (on && !itemBar_) {
        const Settings& s = Cfg();
        itemBar_ = new QWidget(this);
        auto* h = new QHBoxLayout(itemBar_);
        h->setContentsMargins(4, 1, 4, 1);
        const QFont f = s.SessFntMenu.empty() ? font() : PmFont(s.SessFntMenu.view());
        for (QLabel* item : items_) {
            // The stretch in front of the own call item takes up the spare width and pushes that
            // item to the right end.
            if (item == items_[kItemOwnCall]) h->addStretch(1);
            h->addWidget(item);
            item->setFont(f);
        }
        menuBar()->setCornerWidget(itemBar_, Qt::TopLeftCorner);
    }
    if (!itemBar_) return;
    itemBar_->setVisible(on);
    // The menu bar must be at least as high as the items; 0 lifts that demand when they are off.
    menuBar()->setMinimumHeight(on ? itemBar_->sizeHint().height() : 0);
}

void SessionWindow::RefreshState() {
    // The status line menu item switches SessStatEnab while the window lives.
    if (itemsPlaced_ != (Cfg().SessStatEnab != 0)) PlaceStatusItems(!itemsPlaced_);
    const ChannelSlot& s = Channels().slot[channel_];
    setWindowTitle(FromCp850(s.windowTitle.view()));
    // Items 101, 922, 798, 375 and, while a transfer runs, 378 (its name
    // until the first progress text is built).
    QString progress;
    if (ProgressItemWanted(channel_)) {
        progress = FromCp850(ProgressItemText(channel_));
        if (progress.isEmpty()) progress = FromCp850(ResString(kResXferMenuItem));
    }
    // The order must match items_ and kItemCommands, else a text would appear on a label that
    // posts another command.
    const QString texts[kItemCount] = {FromCp850(StatusLineText(channel_)),
                                       FromCp850(TransferTagText(channel_)),
                                       FromCp850(RemoteIndicatorText(channel_)),
                                       FromCp850(BoxInfoText(channel_)),
                                       progress,
                                       FromCp850(OwnCallItemText(channel_))};
    for (size_t i = 0; i < items_.size(); ++i) {
        items_[i]->setText(texts[i]);
        // Without SessStatEnab the items have no place on the menu bar line.
        items_[i]->setVisible(itemsPlaced_ && !texts[i].isEmpty());
    }
}

// Turns a left button release on a status item into its command. Other buttons and other objects
// go on to the base class.
bool SessionWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (size_t i = 0; i < items_.size(); ++i)
            if (watched == items_[i]) {
                Bus().Post(ChannelWindow(channel_), WM_COMMAND, kItemCommands[i], 0);
                return true;
            }
    }
    return QMainWindow::eventFilter(watched, event);
}

// The entry point for everything sent to the channel's address. The handlers run here in the
// window and not in the code that posted the message.
MParam SessionWindow::OnMessage(uint32_t msg, MParam mp1, MParam) {
    switch (msg) {
        case WM_READ_RBUF:
            return ReadRBufNotice(channel_, *this);
        case WM_QV_CHANNEL_STATE:
        case WM_XFER_CHANGED:
            RefreshState();
            pane_->viewport()->update();
            return 0;
        case kMsgAutoClose:
            hide();
            // With mp1 set, hiding the window also clears the new mark on the channel's button in
            // the control window.
            if (mp1) Bus().Post(WindowId{WinRole::Control, 0}, kMsgButtonNewData, channel_, 0);
            return 0;
        case WM_OPEN_INPUT:
            OpenInputFor(channel_, static_cast<int>(mp1), this);
            return 0;
        case WM_COMMAND:
            if (mp1 == kCmdOpenPopup) {
                // The command comes from a key and carries no mouse position, so the menu opens at
                // the middle of the pane.
                Popup(pane_->mapToGlobal(pane_->rect().center()));
            } else if (!OnCommand(static_cast<int>(mp1))) {
                // Reached only when OnCommand() returned false.
                RunChannelCommand(this, channel_, static_cast<int>(mp1));
            }
            return 0;
        default:
            return 0;
    }
}

// True means the id belongs to this window, even if nothing was done, for example when the channel
// takes no input. Returning false there would pass the command on to RunChannelCommand.
bool SessionWindow::OnCommand(int id) {
    switch (id) {
        case kCmdPasswordSystem:
        case kCmdPasswordUser:
            if (ChannelAcceptsInput(channel_))
                SessionSendPassword(channel_, id == kCmdPasswordSystem);
            return true;
        case kCmdChannelStatus:
        case kCmdChannelStatusKey:
            // The flag is shared with the bell dialog below, so one of the two at most is open per
            // window. A command that arrives meanwhile is dropped and not queued.
            if (!dialogOpen_) {
                dialogOpen_ = true;
                RunChannelStatusDialog(this, channel_);
                dialogOpen_ = false;
            }
            return true;
        case kCmdChannelBells:
            if (!dialogOpen_) {
                dialogOpen_ = true;
                RunChannelBellDialog(this, channel_);
                dialogOpen_ = false;
            }
            return true;
        case kCmdMailManager:
            // The mail manager belongs to the control window, so the command is forwarded there,
            // unless it is already open.
            if (!MailManagerOpen()) Bus().Post(WindowId{WinRole::Control, 0}, WM_COMMAND, id, 0);
            return true;
        case kCmdLookUpCall: {
            TextBuffer& b = ChannelBuffer(channel_);
            // Pulls the end of the selection back to the line of its anchor, so the word is looked
            // for on that one line. The selection changes, hence the repaint.
            b.endLine = b.anchorLine;
            const std::string call = SelectWord(b, false);
            pane_->viewport()->update();
            OpenListForCall(this, call);
            return true;
        }
        case kCmdShowBoxInfo: {
            std::string path, title;
            if (BoxInfoFile(channel_, path, title))
                ShowTextFile(this, FromCp850(title), QString(), path,
                             {kBoxInfoLines, kBoxInfoBytes});
            return true;
        }
        case kCmdSaveBlock:
        case kCmdSaveMailBlock: {
            PendingMail& pending = PendingMailSave(channel_);
            const bool withMail = id == kCmdSaveMailBlock && pending.set;
            // Cleared by either save command, so mail details left from an earlier request cannot
            // attach themselves to a later save. Only the flag is reset; `mail` itself is still
            // used on the next line.
            pending.set = false;
            SaveSelectionCommand(channel_, withMail ? &pending.mail : nullptr);
            return true;
        }
        default:
            return false;
    }
}

// The menu is built once on first use, but its font and its entries are brought up to date each
// time it opens.
void SessionWindow::Popup(QPoint at) {
    // Not while the input line is open for the channel.
    if (InputOpen()) return;
    if (!popup_) {
        popup_ = new QMenu(this);
        popup_->setObjectName(QStringLiteral("Popup"));
        BuildChannelPopup(popup_, channel_);
    }
    if (!Cfg().CtrlFntMenu.empty()) popup_->setFont(PmFont(Cfg().CtrlFntMenu.view()));
    QAction* def = PrepareChannelPopup(popup_, channel_);
    // Qt places the menu so that the default entry lies at the given point.
    popup_->popup(at, def);
}

QMimeData* SessionWindow::DragData(bool quote) {
    return ChannelDragData(channel_, quote);
}

void SessionWindow::PopUp() {
    PopUpWindow(this);
    // Ready for the keyboard once the operator comes to this window.
    pane_->setFocus();
}

void SessionWindow::MarkButtonNew() {
    Bus().Post(WindowId{WinRole::Control, 0}, kMsgButtonNewData, channel_, 1);
}

void SessionWindow::AppendToLog(std::string_view run) {
    // Without an open file for the channel there is nothing to write to, and the text is skipped.
    if (std::FILE* f = ChannelFile(channel_)) WriteLogText(f, channel_, run);
}

namespace {
// The one local file of a drop that the window may take, else "".
QString DroppedFile(const QMimeData* data, int channel) {
    // Two or more files are refused as a whole, not cut down to the first. The channel's state is
    // checked too, and again at the drop, as it may change during the drag.
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !ChannelAcceptsInput(channel))
        return {};
    const QUrl url = data->urls().front();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}
}  // namespace

void SessionWindow::dragEnterEvent(QDragEnterEvent* e) {
    // When the enter event is not accepted, Qt delivers no drop to this window.
    if (e->source() != this && !DroppedFile(e->mimeData(), channel_).isEmpty())
        e->acceptProposedAction();
}

// Shows the name in the status line, then stops if the file does not exist. The name must be in
// the channel's send choice before the command is posted, since the command itself carries no
// path.
void SessionWindow::dropEvent(QDropEvent* e) {
    const QString file = DroppedFile(e->mimeData(), channel_);
    if (file.isEmpty()) return;
    StatusMsg(ToCp850(file), 1);
    const std::string name = ToCp850(file);
    if (!FileExists(name)) return;
    SendChoiceOf(channel_).fileName = name;
    e->acceptProposedAction();
    Bus().Post(ChannelWindow(channel_), WM_COMMAND, kCmdSendNamedFile, 0);
}

void SessionWindow::closeEvent(QCloseEvent* e) {
    // Closing a session window hides it; the channel lives on.
    hide();
    // Ignoring the event stops Qt from carrying out the close itself after the window was hidden.
    e->ignore();
}

}  // namespace qv::gui
