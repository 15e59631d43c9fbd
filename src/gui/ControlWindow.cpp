/*
 * Runs the main window with its channel buttons, menu, tool bar and help line. Menu items, buttons
 * and posted WM_COMMAND messages meet in Command(), which looks the id up in the command table and
 * carries it out. The window also drives the main timer with a single-shot timer that is planned
 * anew after each wake and before the thread waits. Positions from the layout functions count from
 * the bottom and are turned over for Qt. Closing runs the quit sequence first, and the event loop
 * is left only when that has ended.
 */
#include "gui/ControlWindow.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QThread>
#include <QToolButton>
#include <QWindow>
#include <algorithm>

#include "config/IniFile.h"
#include "config/Settings.h"
#include "control/CommandTable.h"
#include "control/ControlLayout.h"
#include "control/ControlMenuState.h"
#include "control/ControlMessages.h"
#include "control/EngineTimerJobs.h"
#include "control/InfoDialogs.h"
#include "control/SessionCommands.h"
#include "control/SessionPassword.h"
#include "control/SettingsDialogs.h"
#include "control/TncDialogs.h"
#include "control/ToolBarSettings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/StatusMsg.h"
#include "display/HeardList.h"
#include "display/SessionCommandIds.h"
#include "display/SessionInput.h"
#include "display/SessionNotice.h"
#include "gui/CaptureDialog.h"
#include "gui/ConnectTextDialog.h"
#include "gui/EngineOps.h"
#include "gui/GuiStartup.h"
#include "gui/InfoWindows.h"
#include "gui/MailManagerWindow.h"
#include "gui/MonitorWindow.h"
#include "gui/Palette.h"
#include "gui/PulsGraphView.h"
#include "gui/QuitHost.h"
#include "gui/SendDialogs.h"
#include "gui/SessionWindow.h"
#include "gui/SettingsFormDialog.h"
#include "gui/SetupDialogs.h"
#include "gui/SevenPlusGenDialog.h"
#include "gui/SevenPlusInfoWindow.h"
#include "gui/SoundSettingsDialog.h"
#include "gui/StationListDialog.h"
#include "gui/Text.h"
#include "gui/TncDialogViews.h"
#include "link/FrameReceiver.h"
#include "link/HostCommands.h"
#include "link/LinkEvents.h"
#include "link/TncInit.h"
#include "link/TncPort.h"
#include "link/TxQueue.h"
#include "link/pipes/MapPipe.h"
#include "link/pipes/MonPipe.h"
#include "services/external/ExternalPrograms.h"
#include "services/external/Launcher.h"
#include "sound/SoundEvents.h"

namespace qv::gui {

namespace {

// Set by the constructor and cleared by the destructor, so TheControlWindow() gives null before
// the window exists and after it is gone.
ControlWindow* gControl = nullptr;

// Resource texts are converted from code page 850 here; a text handed to Qt without this step
// would show wrong characters outside ASCII.
QString Res(int id) {
    return FromCp850(ResString(id));
}

// Our own channel pictures: a small rig, grey while free, green with a
// lit lamp while connected.
QIcon ChannelIcon(int channel, bool connected) {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(connected ? QColor(40, 170, 60) : QColor(170, 170, 170));
    p.drawRoundedRect(2, 10, 28, 20, 4, 4);
    p.drawLine(22, 10, 27, 1);  // antenna
    p.setBrush(connected ? QColor(255, 230, 0) : QColor(90, 90, 90));
    p.drawEllipse(22, 14, 5, 5);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(13);
    p.setFont(f);
    p.drawText(QRect(3, 12, 18, 17), Qt::AlignCenter, QString::number(channel));
    return QIcon(pm);
}

// Turns a rectangle whose y counts upwards from the bottom edge into Qt's downward one. With
// height 100 and top 30, a rectangle at y 4 and 20 high lands at 30 + 100 - 4 - 20 = 106 and ends
// 4 pixels above the lower edge at 130.
QRect Flip(const Rect& r, int height, int top = 0) {
    return QRect(r.x, top + height - r.y - r.cy, r.cx, r.cy);
}

// Tool-bar pictures: the desktop's own symbol where one fits, else a short
// abbreviation of the slot on a small tile. The second picture of a slot (the
// connect button while connected, box read on new mail, away while away) is
// the same picture on an amber tile.
QIcon ToolIcon(int slot, int size, QStyle* style, bool second = false) {
    // Indexed by the slot number, so the entries must keep the order of kToolBar. SP_CustomBase
    // marks a slot without a desktop symbol; such a slot is drawn with its letters.
    static const struct {
        QStyle::StandardPixmap pixmap;
        const char* letters;
    } kPictures[kToolSlots] = {
        {QStyle::SP_DialogCloseButton, ""},
        {QStyle::SP_FileDialogDetailedView, ""},
        {QStyle::SP_MediaPlay, ""},
        {QStyle::SP_BrowserReload, ""},
        {QStyle::SP_FileDialogListView, ""},
        {QStyle::SP_CustomBase, "BX"},
        {QStyle::SP_CustomBase, "SPY"},
        {QStyle::SP_CustomBase, "MAP"},
        {QStyle::SP_CustomBase, "PW"},
        {QStyle::SP_CustomBase, "pw"},
        {QStyle::SP_ArrowUp, ""},
        {QStyle::SP_DialogSaveButton, ""},
        {QStyle::SP_CustomBase, "CLP"},
        {QStyle::SP_CustomBase, "\u00bb"},
        {QStyle::SP_CustomBase, "BLK"},
        {QStyle::SP_CustomBase, "A-"},
        {QStyle::SP_CustomBase, "A+"},
        {QStyle::SP_CustomBase, "RD"},
        {QStyle::SP_CustomBase, "AWY"},
        {QStyle::SP_CustomBase, "7+G"},
        {QStyle::SP_CustomBase, "MM"},
        {QStyle::SP_CustomBase, "7+"},
        {QStyle::SP_CustomBase, "TXT"},
        {QStyle::SP_MessageBoxInformation, ""},
        {QStyle::SP_DialogHelpButton, ""},
    };
    const auto& pic = kPictures[slot];
    const bool standard = pic.pixmap != QStyle::SP_CustomBase;
    // Only the plain picture of a standard slot can be used as it is. The second picture needs the
    // amber tile below, so there the symbol is drawn onto it.
    if (standard && !second) return style->standardIcon(pic.pixmap);
    // The picture is 6 pixels smaller than the button, the same size that BuildToolBar() sets as
    // icon size. A button of 32 gives a tile of 26, and a standard symbol on it is inset by 3 on
    // each side to 20.
    QPixmap pm(size - 6, size - 6);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(second ? QColor(128, 0, 0) : QColor(0, 0, 128));
    p.setBrush(second ? QColor(255, 190, 40) : QColor(235, 235, 250));
    p.drawRoundedRect(pm.rect().adjusted(0, 0, -1, -1), 3, 3);
    if (standard) {
        const QRect inner = pm.rect().adjusted(3, 3, -3, -3);
        p.drawPixmap(inner, style->standardIcon(pic.pixmap).pixmap(inner.size()));
        return QIcon(pm);
    }
    QFont f = p.font();
    f.setPixelSize(size > 30 ? 11 : 8);
    f.setBold(true);
    p.setFont(f);
    p.drawText(pm.rect(), Qt::AlignCenter, QString::fromUtf8(pic.letters));
    return QIcon(pm);
}

}  // namespace

// Counts the main timer's quiet ticks before the main thread handles an event.
class TimerCatchUp final : public QObject {
  public:
    explicit TimerCatchUp(ControlWindow* w) : QObject(w), window_(w) {}
    // Installed on the application object, this sees the main thread's events before their
    // receivers do. It returns false so that each event still reaches its receiver. As it runs so
    // often, CatchUpTick() first asks whether the pacer is behind and otherwise does nothing.
    bool eventFilter(QObject*, QEvent*) override {
        window_->CatchUpTick();
        return false;
    }

  private:
    ControlWindow* window_;
};

ControlWindow* TheControlWindow() {
    return gControl;
}

ControlWindow::ControlWindow() {
    gControl = this;
    setObjectName(QStringLiteral("Control"));
    title_ = QStringLiteral("Quorvalink/2 - ") + Res(kResProgramTitle);
    setWindowTitle(title_);
    client_ = new QWidget(this);
    setCentralWidget(client_);
    client_->setFont(PmFont(Cfg().CtrlFntStat.view()));
    graphs_ = new PulsGraphView(client_);
    graphs_->setObjectName(QStringLiteral("Graphs"));
    // The graphs lie under the buttons, labels and help line, which are their siblings in client_
    // and share the same area.
    graphs_->lower();
    // Right clicks on the client, the graphs and the bottom line, also those
    // that its buttons pass on.
    client_->installEventFilter(this);
    graphs_->installEventFilter(this);
    // From here on messages for the control window's id arrive in OnMessage(). The destructor
    // registers null for the same id, so that nothing is delivered to a window that is gone.
    GuiBus().Register(WindowId{WinRole::Control, 0}, this);
    BuildMenu();
    BuildButtons();
    BuildToolBar();
    // Only connected here. The timer does not run until StartTimers() has started the pacer and
    // the second timer and planned the first wake.
    connect(&mainTimer_, &QTimer::timeout, this, &ControlWindow::Tick);
}

ControlWindow::~ControlWindow() {
    // The filter sees the events of the window's own teardown (its children
    // leaving), when the window is no longer a ControlWindow.
    delete catchUp_;
    catchUp_ = nullptr;
    GuiBus().Register(WindowId{WinRole::Control, 0}, nullptr);
    // The test keeps a newer window's entry, should one have been made before this one is
    // destroyed.
    if (gControl == this) gControl = nullptr;
}

void ControlWindow::StartTimers() {
    mainTimer_.setTimerType(Qt::PreciseTimer);
    // Each shot is planned by itself, as the time to the next tick depends on what is due. Tick()
    // and the aboutToBlock connection both lead to RearmTick(), which sets the next shot.
    mainTimer_.setSingleShot(true);
    pacer_.Start(Clock().MonotonicMs());
    second_.Start(Clock().MonotonicMs());
    RearmTick();
    // Whatever the main thread handles (a key, a message, a wake from
    // V24Thread) may set a countdown or make a tick due earlier: the quiet
    // ticks are counted before it, the next tick is planned before the
    // thread waits again.
    if (!catchUp_) {
        // Made once only: a second call of StartTimers() must not filter each event twice or
        // connect aboutToBlock a second time.
        catchUp_ = new TimerCatchUp(this);
        qApp->installEventFilter(catchUp_);
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                &ControlWindow::RearmTick);
    }
    const Settings& s = Cfg();
    // The away detection takes over the stored state, so a program that ended in the away state
    // starts in it again.
    away_.Start(s.CtxActive, s.CtxAutoChange != 0, s.CtxTimeOut);
    // Posted as commands instead of being called here, so that the automatic start takes the same
    // way through OnMessage() and Command() as the menu items.
    if (s.QspyAutoStart) Bus().Post(WindowId{WinRole::Control}, WM_COMMAND, kCmdStartQspy, 0);
    if (s.MapAutoStart) Bus().Post(WindowId{WinRole::Control}, WM_COMMAND, kCmdMapViewer, 0);
}

IMainTimerJobs& ControlWindow::Jobs() {
    return EngineJobs();
}

void ControlWindow::SetWindows(MonitorWindow* monitor, QWidget* editor,
                               std::vector<SessionWindow*> sessions) {
    // Either pointer may be null; each use of monitor_ and editor_ in this class tests for it or
    // goes through a helper that does.
    monitor_ = monitor;
    editor_ = editor;
    sessions_ = std::move(sessions);
}

SessionWindow* ControlWindow::Session(int channel) const {
    // Searches by the number each window reports, so the order in sessions_ does not matter. A
    // channel without a window gives null, which callers have to test.
    for (SessionWindow* s : sessions_)
        if (s && s->Channel() == channel) return s;
    return nullptr;
}

void ControlWindow::BuildMenu() {
    // Keys of the function-key kind work in every window of the program, as
    // the channel windows' tables carry them too; the Alt keys here only in
    // the control window (the other windows pass theirs on).
    auto add = [this](QMenu* m, const QString& text, int id, const QKeySequence& key = {},
                      bool everywhere = true) {
        QAction* a = m->addAction(text, this, [this, id] { Command(id); });
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(everywhere ? Qt::ApplicationShortcut : Qt::WindowShortcut);
        }
        // The id is kept a second time as the action's data. UpdateMenuState() and the hover help
        // read it from there; separators and submenu entries have none and count as 0.
        a->setData(id);
        return a;
    };
    auto alt = [](Qt::Key k) { return QKeySequence(Qt::ALT | k); };
    // A settings dialog's menu item carries its caption.
    auto form = [&add](QMenu* m, int id, const QKeySequence& key = {}) {
        // Each id given to this helper needs an entry that FindSettingsForm() finds, since its
        // title is read at once.
        const SettingsForm* f = FindSettingsForm(id);
        return add(m, Res(f->title) + QStringLiteral("..."), id, key, false);
    };
    // The names of the tool-bar slots lie in a row in the resources, starting 10 after the
    // tool-bar form's own number. Slot 4, the user list, is therefore kResFormToolBar + 14.
    auto tool = [](int slot) { return Res(kResFormToolBar + 10 + slot); };
    QMenu* file = menuBar()->addMenu(Res(kResMenuProgram));
    add(file, Res(kResMenuSaveSettings), kCmdSaveSettings);
    add(file, Res(kResMenuSaveBuffers), kCmdSaveBuffers);
    file->addSeparator();
    add(file, tool(4), kCmdUserList, alt(Qt::Key_R), false);
    add(file, tool(5), kCmdBoxList);
    add(file, tool(1), kCmdLogbookMenu);
    add(file, Res(kResInfoStatusTitle), kCmdStatusLog, alt(Qt::Key_O), false);
    add(file, Res(kResInfoAnswersTitle), kCmdAnswerLog);
    file->addSeparator();
    // Without a last argument the key works throughout the application, so Alt+X quits from the
    // channel windows and the monitor as well.
    add(file, Res(kResMenuQuit), kCmdQuit, QKeySequence(Qt::ALT | Qt::Key_X));
    QMenu* win = menuBar()->addMenu(Res(kResMenuWindows));
    add(win, Res(kResMonitor), kCmdActivateMonitor, QKeySequence(Qt::Key_F11));
    // Alt+M shows the monitor as well; Tab brings the current channel's window.
    auto* altM = new QAction(this);
    altM->setData(kCmdActivateMonitor);
    altM->setShortcut(QKeySequence(Qt::ALT | Qt::Key_M));
    connect(altM, &QAction::triggered, this, [this] { Command(kCmdActivateMonitor); });
    auto* tab = new QAction(this);
    tab->setData(kCmdBringCurrent);
    // The shortcut keeps Qt's default window context: Tab brings the current channel only while
    // this window is active and keeps its usual meaning in the others.
    tab->setShortcut(QKeySequence(Qt::Key_Tab));
    connect(tab, &QAction::triggered, this, [this] { Command(kCmdBringCurrent); });
    // These two actions are in no menu. They have to be added to the window itself, or their
    // shortcuts would not fire.
    addActions({altM, tab});
    add(win, Res(kResMenuHeardList), kCmdShowMheard);
    add(win, Res(kResHelpMheardClear), kCmdClearMheard);
    // The buffers' redraw (357): the monitor's and each channel's.
    QMenu* clear = win->addMenu(Res(kResHelpSessionClear));
    add(clear, Res(kResMonitor), kCmdRefreshMonitor);
    for (int ch = 1; ch <= ChannelAnz(); ++ch)
        add(clear, Res(kResMenuChannel).arg(ch), kCmdRefreshSession + ch);
    add(win, Res(kResEditor), kCmdActivateEditor, QKeySequence(Qt::Key_F12));
    add(win, Res(kResHelpEditorOpen), kEdCmdOpenId, alt(Qt::Key_L), false);
    win->addSeparator();
    // Channels 1 to 10 get F1 to F10, so channel 3 has F3. F11 and F12 are taken by the monitor
    // and the editor, so channels from 11 on have a menu item without a key.
    for (int ch = 1; ch <= ChannelAnz(); ++ch)
        add(win, Res(kResMenuChannel).arg(ch), ShowSessionCommand(ch),
            ch <= 10 ? QKeySequence(Qt::Key_F1 + ch - 1) : QKeySequence());
    win->addSeparator();
    add(win, Res(kResMenuArrangeTiles), kCmdArrangeTiles);
    add(win, Res(kResMenuArrangeStack), kCmdArrangeStack);
    add(win, Res(kResMenuArrangeCascade), kCmdArrangeCascade);
    form(win, kCmdWindowPositions);
    win->addSeparator();
    add(win, Res(kResFormSessions + 1), kCmdSessionStatusLine)->setCheckable(true);
    // The tool bar's commands on the current channel.
    QMenu* channel = menuBar()->addMenu(Res(kResMenuChannelMenu));
    // One slot number picks both the text and the command from the tool-bar tables, so a menu item
    // always does the same as the tool button of that slot. The list also sets the order in the
    // menu.
    for (int slot : {2, 3, 11, 12, 13, 14, 15, 16, 17, 20, 8, 9, 18})
        add(channel, tool(slot), kToolBar[slot].command);
    QMenu* tools = menuBar()->addMenu(Res(kResMenuTools));
    add(tools, Res(kResMenuQsoSpy), kCmdStartQspy);
    add(tools, Res(kResMenuLocatorMap), kCmdMapViewer);
    tools->addSeparator();
    add(tools, Res(kResMenuSevenPlusGen), kCmdSevenPlusGen);
    add(tools, Res(kResMenuSevenPlusInfo), kCmdSevenPlusInfo);
    tools->addSeparator();
    add(tools, Res(kResMenuSound), kCmdSoundDialog);
    add(tools, Res(kResMenuTransfer), kCmdCaptureSettings);
    add(tools, Res(kResMenuRemote), kCmdRemoteSettings);
    add(tools, Res(kResMenuConnectTexts), kCmdConnectTexts);
    tools->addSeparator();
    // The tool bar's SENDFILE and FLOSKEL are hidden by default.
    add(tools, Res(kResMenuSendFile), kCmdSendFileCurrent);
    add(tools, Res(kResPopPhrases), kCmdPhrasesCurrent);
    add(tools, Res(kResMenuPhraseEditor), kCmdPhraseEditor);
    QMenu* settings = menuBar()->addMenu(Res(kResMenuSettingsMenu));
    // Each of these ids opens a form, whose caption becomes the item's text. A new settings dialog
    // needs its form entry and its id in one of these lists.
    for (int id : {kCmdBottomLineSettings, kCmdToolBarSettings, kCmdColourSettings,
                   kCmdBufferSettings, kCmdSessionSettings, kCmdInputSettings, kCmdQuoteSettings,
                   kCmdButton3Settings, kCmdInfoBoxSettings, kCmdClientClick})
        form(settings, id,
             id == kCmdColourSettings ? alt(Qt::Key_C)
             : id == kCmdClientClick  ? alt(Qt::Key_P)
                                      : QKeySequence());
    settings->addSeparator();
    for (int id :
         {kCmdBoxReaderSettings, kCmdMailBakeSettings, kCmdMailSaveSettings, kCmdQrvSettings,
          kCmdMheardSettings, kCmdParserSettings, kCmdPasswordSettings, kCmdAutoQrg})
        form(settings, id, id == kCmdQrvSettings ? alt(Qt::Key_Q) : QKeySequence());
    settings->addSeparator();
    for (int id : {kCmdSpySettings, kCmdMapSettings, kCmdPicSettings, kCmdHtmlSettings})
        form(settings, id);
    QMenu* help = menuBar()->addMenu(Res(kResMenuHelp));
    add(help, Res(kResMenuHelpViewer), kCmdHelpViewer);
    add(help, Res(kResMenuHelpTopic), kCmdHelpTopic, alt(Qt::Key_F1), false);
    add(help, Res(kResHostmodeHelpTitle), kCmdHostmodeHelp, alt(Qt::Key_H), false);
    help->addSeparator();
    add(help, Res(kResInfoNoticeTitle), kCmdNotice);
    add(help, Res(kResInfoProgramTitle), kCmdProgramInfo);
    // The keyboard's help key starts at the installation chapter (F1 is channel 1's window).
    auto* helpKey = new QAction(this);
    helpKey->setShortcut(QKeySequence(Qt::Key_Help));
    connect(helpKey, &QAction::triggered, this, [this] {
        // The topic has to be in place before the viewer is started. It is the same value that the
        // help topic command lets the user edit.
        HelpTopic() = std::string(kHelpKeyTopic);
        Command(kCmdHelpViewer);
    });
    // Added to the window because the help key belongs to no menu item.
    addAction(helpKey);
    QMenu* tnc = menuBar()->addMenu(Res(kResMenuTnc));
    add(tnc, Res(kResMenuHostmodeStart), kCmdHostmodeStart);
    add(tnc, Res(kResMenuHostmodeCheck), kCmdHostmodeCheck);
    add(tnc, Res(kResMenuHostmodeResync), kCmdHostmodeResync);
    tnc->addSeparator();
    add(tnc, Res(kResMenuMonitorOn), kCmdMonitorOn);
    add(tnc, Res(kResMenuMonitorOff), kCmdMonitorOff);
    tnc->addSeparator();
    add(tnc, Res(kResMenuPortSettings), kCmdPortSettings);
    add(tnc, Res(kResMenuOwnCalls), kCmdOwnCalls);
    // Alt+G in this window only: the channel windows carry it too and pass it on.
    add(tnc, Res(kResMenuPollingTimes), kCmdPollingTimes, alt(Qt::Key_G), false);
    add(tnc, Res(kResMenuGraphSettings), kCmdGraphSettings);
    form(tnc, kCmdMultiPortSettings);
    add(tnc, Res(kResTncIniTitle), kCmdTncIniFile);
    add(tnc, Res(kResMenuReopenPort), kCmdReopenPort);
    tnc->addSeparator();
    add(tnc, Res(kResMenuMonSocket), kCmdMonPipeToggle);
    add(tnc, Res(kResMenuMapSocket), kCmdMapPipeToggle);
    // findChildren() searches recursively, so the submenu for the buffers' redraw is covered too.
    // The loop must stay after the last menu has been built: one added later would show no help
    // and would not have its items enabled or checked.
    for (QMenu* m : menuBar()->findChildren<QMenu*>()) {
        connect(m, &QMenu::hovered, this, [this](QAction* a) { ShowHelp(a->data().toInt()); });
        connect(m, &QMenu::aboutToShow, this, [this] { UpdateMenuState(); });
        connect(m, &QMenu::aboutToHide, this, [this] { ClearHelp(); });
    }
}

// Runs just before a menu opens, as the items are not kept up to date in between. A single
// snapshot of the state serves all items, so that they cannot contradict each other.
void ControlWindow::UpdateMenuState() {
    const CtrlState state = CurrentCtrlState();
    for (QMenu* m : menuBar()->findChildren<QMenu*>())
        for (QAction* a : m->actions())
            if (const int id = a->data().toInt()) {
                bool on = CtrlItemEnabled(id, state);
                // This item does not follow the command table: it is off while the status log is
                // open, whatever CtrlItemEnabled() said.
                if (id == kCmdStatusLog) on = !StatusLogOpen();
                a->setEnabled(on);
                if (a->isCheckable()) a->setChecked(CtrlItemChecked(id, state));
            }
}

void ControlWindow::BuildButtons() {
    const Settings& s = Cfg();
    // Channels count from 1, the two vectors from 0: channel 5 has its button and its label at
    // index 4. Other methods rely on both vectors having the same length.
    for (int ch = 1; ch <= ChannelAnz(); ++ch) {
        auto* b = new QToolButton(client_);
        b->setObjectName(QStringLiteral("Button%1").arg(ch));
        b->setIcon(ChannelIcon(ch, false));
        b->setIconSize(QSize(32, 32));
        b->setAutoFillBackground(true);
        connect(b, &QToolButton::clicked, this, [this, ch] { Command(ChannelButtonCommand(ch)); });
        // The property marks a widget as a command button. eventFilter() reads the id from it for
        // the hover help, the arrow keys and the double click that hides a window.
        b->setProperty("qvCommand", ChannelButtonCommand(ch));
        b->installEventFilter(this);
        buttons_.push_back(b);
        auto* l = new QLabel(QStringLiteral("-"), client_);
        l->setAlignment(Qt::AlignCenter);
        l->setAutoFillBackground(true);
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, PmColour(15));
        pal.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(pal);
        labels_.push_back(l);
        // Has to come after the button is in buttons_, as SetButtonColour() ignores a channel
        // beyond the end of that vector.
        SetButtonColour(ch, s.CtrlColButDef);
    }
    QFont big = PmFont("10.System Proportional");
    monitorButton_ = new QPushButton(Res(kResMonitor), client_);
    editorButton_ = new QPushButton(Res(kResEditor), client_);
    monitorButton_->setFont(big);
    editorButton_->setFont(big);
    monitorButton_->setObjectName(QStringLiteral("MonitorButton"));
    connect(monitorButton_, &QPushButton::clicked, this, [this] { Command(kCmdShowMonitor); });
    connect(editorButton_, &QPushButton::clicked, this, [this] { Command(kCmdShowEditor); });
    monitorButton_->setProperty("qvCommand", kCmdShowMonitor);
    editorButton_->setProperty("qvCommand", kCmdShowEditor);
    monitorButton_->installEventFilter(this);
    editorButton_->installEventFilter(this);
    BuildBottomLine();
}

void ControlWindow::BuildBottomLine() {
    const Settings& s = Cfg();
    // Mode 2 is the one that shows help in a line at the bottom. In the other modes the label is
    // removed, and a null bottom_ tells the layout and the help methods that there is no such
    // line.
    if (s.FlyHelpMode != 2) {
        delete bottom_;
        bottom_ = nullptr;
        return;
    }
    if (!bottom_) {
        bottom_ = new QLabel(client_);
        bottom_->setObjectName(QStringLiteral("BottomLine"));
        bottom_->setAutoFillBackground(true);
        bottom_->installEventFilter(this);
        // A child made while its parent is already visible stays hidden until it is shown, and
        // this method also runs after a settings form. Its place comes from LayoutClient().
        bottom_->show();
    }
    // Reached for a new and for an existing label alike, so a later call brings changed font and
    // colour settings into the line.
    bottom_->setFont(PmFont(s.CtrlFntBottom.view()));
    QPalette pal = bottom_->palette();
    pal.setColor(QPalette::Window, PmColour(s.CtrlBackColBott));
    pal.setColor(QPalette::WindowText, PmColour(s.CtrlForeColBott));
    bottom_->setPalette(pal);
}

void ControlWindow::BuildToolBar() {
    // The vector gets its full length even when the bar is switched off, so that a slot number is
    // always a valid index. Null stands for a slot without a button.
    tools_.assign(kToolSlots, nullptr);
    if (!Cfg().TaskBarActive) return;
    ToolBarOut o = LayoutToolBar(ToolBarFromSettings());
    const int border = Cfg().ToolBarBorder;
    for (int i = 0; i < kToolSlots; ++i) {
        // A negative position from the layout means that the slot is not shown; its entry in
        // tools_ stays null.
        if (o.x[i] < 0) continue;
        auto* b = new QToolButton(client_);
        b->setObjectName(QStringLiteral("Tool_") + QString::fromLatin1(kToolBar[i].key));
        b->setIcon(ToolIcon(i, o.buttonSize, style()));
        b->setToolTip(QString::fromLatin1(kToolBar[i].key));
        b->setIconSize(QSize(o.buttonSize - 6, o.buttonSize - 6));
        b->setGeometry(o.x[i], border, o.buttonSize, o.buttonSize);
        b->setAutoRaise(true);
        const int id = kToolBar[i].command;
        b->setProperty("qvCommand", id);
        b->installEventFilter(this);
        connect(b, &QToolButton::clicked, this, [this, id] { Command(id); });
        tools_[i] = b;
    }
    toolPicture_.fill(0);
    // Forgets what the earlier buttons showed. With the old state kept, UpdateToolBar() could
    // return at its first comparison and leave the new buttons enabled and with their plain
    // pictures.
    toolState_.reset();
    toolHeight_ = o.height;
    toolWidth_ = o.width;
    UpdateToolBar();
}

// The common reaction to a change between present and away: the graphs are redrawn, and the tool
// bar, if there is one, gets its away picture.
void ControlWindow::ShowAwayState() {
    graphs_->Redraw();
    if (Cfg().TaskBarActive) UpdateToolBar();
}

// Called at least once a second while the bar is active, so it is built to do little. The whole
// state is compared first, then the picture of each slot, and an icon is drawn only for a slot
// whose picture number has changed.
void ControlWindow::UpdateToolBar() {
    const CtrlState state = CurrentCtrlState();
    if (state == toolState_) return;  // every button already shows it
    toolState_ = state;
    for (int i = 0; i < kToolSlots; ++i) {
        QToolButton* b = tools_[i];
        if (!b) continue;
        b->setEnabled(CtrlItemEnabled(kToolBar[i].command, state));
        const int picture = CtrlToolBitmap(i, state);
        if (picture == toolPicture_[i]) continue;
        toolPicture_[i] = picture;
        // A picture number other than the slot's own in kToolBar stands for the second picture,
        // drawn on the amber tile.
        b->setIcon(ToolIcon(i, b->width(), style(), picture != kToolBar[i].bitmap));
        b->setProperty("qvBitmap", picture);
    }
}

void ControlWindow::PeriodicRefresh() {
    if (Cfg().TaskBarActive) UpdateToolBar();
}

ControlLayoutIn ControlWindow::LayoutInput() const {
    const Settings& s = Cfg();
    ControlLayoutIn in;
    in.width = client_->width();
    // The layout knows nothing of the tool bar's height. A client 200 high with a bar of 30 is
    // laid out as 170, and the callers add the 30 again, LayoutClient() as the top argument of
    // Flip() and MinimumClient() in its sum.
    in.height = client_->height() - toolHeight_;
    in.toolBarWidth = toolWidth_;
    in.channels = ChannelAnz();
    in.buttonDist = s.SessButtonDist;
    in.buttonCx = s.SessButtonCX;
    in.buttonCyDelta = s.SessButtonCYDelta;
    in.bigButtonCyDelta = s.BigButtonCYDelta;
    in.maxButRowSize = s.MaxButRowSize;
    // The channel pictures are 32 pixels high, as set in BuildButtons(), and 6 more are allowed
    // around them. Both places have to change together.
    in.iconHeight = 32 + 6;
    in.bigFontHeight = QFontMetrics(editorButton_->font()).height();
    in.bottomLineHeight = bottom_ ? BottomLineHeight(QFontMetrics(bottom_->font()).ascent()) : 0;
    return in;
}

QSize ControlWindow::MinimumClient() const {
    ControlLayoutOut o = LayoutControl(LayoutInput());
    // The result is a size for resize(), so it holds the menu bar too, but not the frame. A layout
    // of at least 110 with a tool bar of 30 and a menu bar of 22 asks for a height of 162.
    return QSize(std::max(o.minWidth, toolWidth_),
                 o.minHeight + toolHeight_ + menuBar()->sizeHint().height());
}

void ControlWindow::LayoutClient() {
    const ControlLayoutIn in = LayoutInput();
    ControlLayoutOut o = LayoutControl(in);
    const int h = in.height, top = toolHeight_;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->setGeometry(Flip(o.buttons[i], h, top));
        labels_[i]->setGeometry(Flip(o.labels[i], h, top));
    }
    monitorButton_->setGeometry(Flip(o.monitorButton, h, top));
    editorButton_->setGeometry(Flip(o.editorButton, h, top));
    if (bottom_) bottom_->setGeometry(Flip(o.bottomLine, h, top));
    // The graphs fill what the tool bar and the bottom line leave.
    const int bottomHeight = bottom_ ? o.bottomLine.cy + 1 : 0;
    graphs_->setGeometry(0, top, client_->width(), std::max(0, h - bottomHeight));
    if (o.needsGrow && Cfg().CtrlWndAutoSize) {
        // Each direction takes the larger of the needed and the present size, so the window only
        // grows. The call is queued because this method runs inside resizeEvent(), and a resize
        // from there would come back into the layout before it has finished.
        QSize want = MinimumClient().expandedTo(size());
        QMetaObject::invokeMethod(
            this, [this, want] { GrowTo(want); }, Qt::QueuedConnection);
    }
}

void ControlWindow::GrowTo(QSize want) {
    // Compared with the size once more, since the window may have become larger between the
    // queuing and this call.
    resize(want.expandedTo(size()));
    // Grown past the screen's edge: back onto it.
    QScreen* sc = screen() ? screen() : QApplication::primaryScreen();
    if (!sc) return;
    const QRect avail = sc->availableGeometry();
    const QRect f = frameGeometry();
    QPoint p = f.topLeft();
    // QRect::right() is the last pixel inside, hence the + 1. On a screen ending at 1919, a frame
    // 500 wide at x 1600 ends at 2099 and is moved to 1919 - 500 + 1 = 1420. A window wider than
    // the screen starts at its left edge, so that the beginning stays visible.
    if (f.right() > avail.right()) p.setX(std::max(avail.left(), avail.right() - f.width() + 1));
    if (f.bottom() > avail.bottom()) p.setY(std::max(avail.top(), avail.bottom() - f.height() + 1));
    if (p != f.topLeft()) move(p);
}

void ControlWindow::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    LayoutClient();
}

QString ControlWindow::ButtonLabel(int channel) const {
    // A channel out of range gives an empty string, while a free one gives the dash its label
    // shows.
    return channel >= 1 && channel <= static_cast<int>(labels_.size())
               ? labels_[channel - 1]->text()
               : QString();
}

QColor ControlWindow::ButtonColour(int channel) const {
    return PmColour(buttonColour_[channel]);
}

void ControlWindow::SetButtonColour(int channel, int pm) {
    if (channel < 1 || channel > static_cast<int>(buttons_.size())) return;
    // The palette index is remembered, not just the colour, because RunForm() later has to tell a
    // button in the new-data colour from one in the default colour.
    buttonColour_[channel] = pm;
    QPalette pal = buttons_[channel - 1]->palette();
    pal.setColor(QPalette::Button, PmColour(pm));
    buttons_[channel - 1]->setPalette(pal);
}

void ControlWindow::RefreshChannel(int channel) {
    // Messages may name a channel that has no button; it is ignored here, and its session window
    // is not refreshed either.
    if (channel < 1 || channel > static_cast<int>(buttons_.size())) return;
    const ChannelSlot& s = Channels().slot[channel];
    // The namespace is written out because the member function ButtonLabel() hides the free one of
    // the same name.
    QString label = FromCp850(qv::ButtonLabel(s.call.str(), false));
    labels_[channel - 1]->setText(label.isEmpty() ? QStringLiteral("-") : label);
    const bool conn = !ChannelIsFree(s.link.LinkState);
    // The icon is drawn again only when the channel changes between free and connected, though
    // this method runs for each state message. Arrange() and changeEvent() also decide by
    // connected_, so it has to be kept right here.
    if (conn != connected_[channel]) {
        connected_[channel] = conn;
        buttons_[channel - 1]->setIcon(ChannelIcon(channel, conn));
    }
    if (SessionWindow* w = Session(channel)) w->RefreshState();
}

void ControlWindow::ShowSession(int channel, bool show) {
    SessionWindow* w = Session(channel);
    if (!w) return;
    // Hiding leaves CurrentChannel() alone, so the commands for the current channel still go to
    // it.
    if (!show) return w->hide();
    // showNormal() also brings back a minimised window. Raising, activating and the focus on the
    // pane follow, so that the user can type into the channel at once.
    w->showNormal();
    w->raise();
    w->activateWindow();
    w->Pane()->setFocus();
    CurrentChannel() = channel;
}

void ControlWindow::OfferHostmodeStart() {
    // Asked only when an answer can have an effect: the port has to be open and the TNC not yet in
    // host mode.
    if (!TncIsOpen() || Channels().flags.InHostmode) return;
    if (Ui().MessageBox(ResString(kResTncStatusTitle), ResString(kResAskHostmodeStart),
                        UiButtons::YesNo, UiIcon::Question) == UiAnswer::Yes)
        Command(kCmdHostmodeStart);
}

void ControlWindow::Command(int id) {
    // The arrange ids are handled before the table is searched. The distance from kCmdArrangeTiles
    // gives the type, with the tiles as type 1.
    if (id >= kCmdArrangeTiles && id <= kCmdArrangeCascade)
        return Arrange(id - kCmdArrangeTiles + 1, false);
    const CtrlCommand* c = FindCtrlCommand(id);
    // An unknown id is dropped without a message. That matters for ids from outside, since any
    // WM_COMMAND sent to this window ends here.
    if (!c) return;
    Settings& s = Cfg();
    // A value below 1 means that there is no current channel; the cases below that need one test
    // for it.
    const int cur = CurrentChannel();
    switch (c->action) {
        case CtrlAction::ShowSession:
            ShowSession(c->channel, true);
            break;
        case CtrlAction::HideSession:
            ShowSession(c->channel, false);
            break;
        case CtrlAction::BringCurrent:
            if (cur >= 1) ShowSession(cur, true);
            break;
        case CtrlAction::RefreshSession:
            if (SessionWindow* w = Session(c->channel)) w->Pane()->viewport()->update();
            break;
        case CtrlAction::ShowMonitor:
        case CtrlAction::ShowMheard:
            if (!monitor_) break;
            // At a split of 0 the monitor's part has no room, at 100 the heard list has none. If
            // the part asked for is the one squeezed out, the default split is brought back before
            // the window is shown; otherwise the user's split stays.
            if (s.MonActSplit == 0 && c->action == CtrlAction::ShowMonitor)
                monitor_->ApplySplit(s.MonDefSplit);
            if (c->action == CtrlAction::ShowMheard && s.MonActSplit == 100)
                monitor_->ApplySplit(s.MonDefSplit);
            monitor_->showNormal();
            monitor_->raise();
            monitor_->activateWindow();
            break;
        case CtrlAction::HideMonitor:
            if (monitor_) monitor_->hide();
            break;
        case CtrlAction::RefreshMonitor:
            if (monitor_) monitor_->update();
            break;
        case CtrlAction::ClearMheard:
            ClearMheard();
            if (monitor_) monitor_->Heard()->viewport()->update();
            break;
        case CtrlAction::ShowEditor:
            if (editor_) {
                editor_->showNormal();
                editor_->raise();
            }
            break;
        case CtrlAction::HideEditor:
            if (editor_) editor_->hide();
            break;
        case CtrlAction::Quit:
            // Goes through closeEvent() and so through the same quit sequence as the window's
            // close button.
            close();
            break;
        case CtrlAction::SaveBuffers:
            SaveAllBuffers(false);
            break;
        case CtrlAction::SaveSettings:
            SaveSettingsNow();
            break;
        case CtrlAction::HostmodeCheck:
            Initialize_TNC(QkHostmodeCheck);
            break;
        case CtrlAction::HostmodeStart:
            // The start clears this flag and the resync sets it, in both cases before
            // Initialize_TNC() runs. The check leaves it as it is.
            Channels().flags.TncInitialised = 0;
            Initialize_TNC(QkHostmodeOn);
            break;
        case CtrlAction::HostmodeResync:
            // A TNC lost while the quit runs (one that sends nothing but
            // garbage) is left as it is: a resync would hold the end.
            if (quit_.Running()) {
                StatusMsg("Resync skipped: quit", 0);
                break;
            }
            Channels().flags.TncInitialised = 1;
            Initialize_TNC(QkResync);
            break;
        case CtrlAction::MonitorOn:
            SendHostCmd(0, "m usic", false, AnsLog);
            break;
        case CtrlAction::MonitorOff:
            SendHostCmd(0, "m n", false, AnsLog);
            break;
        case CtrlAction::ReopenPort:
            if (!ReopenTnc())
                Ui().TimedInfoBox(title_.toStdString(),
                                  std::string(ResString(kResPortReopenFailed)) + " " +
                                      TncDeviceName() + " " + ResString(kResPortReopenHint),
                                  s.DlgTimeOut);
            break;
        case CtrlAction::PortSettings:
            if (!RunPortDialog(this)) break;
            SaveSettingsNow();
            // The port is reopened before host mode is offered, because OfferHostmodeStart() does
            // nothing while the TNC is not open.
            if (s.UsePortSettings) Command(kCmdReopenPort);
            OfferHostmodeStart();
            break;
        case CtrlAction::OwnCalls:
            if (!RunOwnCallDialog(this)) break;
            // A channel in a QSO keeps the call it was connected with.
            for (int ch = 0; ch < SlotCount(); ++ch)
                if (ch == 0 || Channels().slot[ch].link.LinkState == 0)
                    Channels().slot[ch].ownCall = s.MyCl[ch].view();
            SaveSettingsNow();
            // In host mode the new calls go to the TNC now, first channel 0 and then the free
            // channels. Outside it nothing can be sent, so the start of host mode is offered
            // instead.
            if (Channels().flags.InHostmode) {
                SetOwnCall(s.MyCl[0].view(), 0);
                SetOwnCallsOnFreeChannels();
            } else {
                OfferHostmodeStart();
            }
            break;
        case CtrlAction::Connect:
            if (cur >= 1 && Channels().flags.InHostmode && Session(cur))
                OpenInputFor(cur, 27, Session(cur));
            break;
        case CtrlAction::SessionStatusLine:
            s.SessStatEnab = s.SessStatEnab ? 0 : 1;
            for (int ch = 1; ch <= ChannelAnz(); ++ch)
                if (SessionWindow* w = Session(ch)) w->RefreshState();
            break;
        case CtrlAction::GoAway:
            // Any state but away turns into away (2), and away turns into present (1). Going back
            // also reloads the time-out, or the old countdown could send the user away again at
            // once.
            s.CtxActive = s.CtxActive == 2 ? 1 : 2;
            if (s.CtxActive == 1) away_.Reload(s.CtxTimeOut);
            ShowAwayState();
            break;
        case CtrlAction::MonPipeToggle:
            // While connected the command closes the pipe. Otherwise it switches the setting on
            // and starts the server, so choosing it again before anyone has connected does not
            // switch it off.
            if (MonPipeConnected()) {
                CloseMonPipe();
            } else {
                s.MonPipeActive = 1;
                StartMonPipeServer();
            }
            break;
        case CtrlAction::MapPipeToggle:
            if (MapPipeConnected()) {
                CloseMapPipe();
            } else {
                s.MapPipeActive = 1;
                StartMapPipeServer();
            }
            break;
        case CtrlAction::PostToCurrent:
            // For this action the table's channel field holds no channel but the command that is
            // posted to the current channel's window.
            if (cur >= 1) Bus().Post(ChannelWindow(cur), WM_COMMAND, c->channel, 0);
            break;
        case CtrlAction::StartQspy:
            if (!Programs().spy) StartQspy();
            break;
        case CtrlAction::MapViewer:
            MapCommand();
            break;
        case CtrlAction::HelpTopic: {
            std::string topic = HelpTopic();
            if (!RunFileNameDialog(this, ResString(kResHelpTopicTitle),
                                   ResString(kResHelpTopicPrompt), topic))
                break;
            // The new topic is stored first, then the case runs on into the viewer's start. After
            // a cancelled dialog the break above keeps the old topic and starts nothing.
            HelpTopic() = topic;
            [[fallthrough]];
        }
        case CtrlAction::HelpViewer:
            // Nothing is started while a viewer is already running.
            if (!Programs().help) StartHelpViewer();
            break;
        case CtrlAction::SevenPlusGen:
            RunSevenPlusGenerator(this, cur);
            break;
        case CtrlAction::SevenPlusInfo:
            ShowSevenPlusInfo(this);
            break;
        case CtrlAction::SoundDialog:
            RunSoundSettingsDialog(this);
            break;
        case CtrlAction::CaptureSettings:
            RunCaptureDialog(this);
            break;
        case CtrlAction::PollingTimes: {
            int change = 0;
            if (!RunPollingTimesDialog(this, change)) break;
            ApplyXHostChange(change);
            if (change > 0) Command(195);
            break;
        }
        case CtrlAction::GraphSettings:
            if (RunPulsSettingsDialog(this)) graphs_->update();
            break;
        case CtrlAction::RemoteSettings:
            RunRemoteSettingsDialog(this);
            break;
        case CtrlAction::MailManager:
            if (cur >= 1) ShowMailManager(this, cur);
            break;
        case CtrlAction::UserList:
            ShowStationList(this, ListKind::User, cur >= 1 ? ChannelRecord(cur).call : "");
            break;
        case CtrlAction::ConnectTexts:
            if (RunConnectTextDialog(this)) {
                // New texts or times restart the countdown only when the user is present and the
                // automatic change is on; a user who is away stays away.
                if (s.CtxActive == 1 && s.CtxAutoChange) away_.Reload(s.CtxTimeOut);
                update();
            }
            break;
        case CtrlAction::PhraseEditor:
            RunPhraseEditor(this, cur >= 1 ? cur : 1);
            break;
        case CtrlAction::BoxList:
            ShowStationList(this, ListKind::Box, "");
            break;
        case CtrlAction::SettingsForm:
            RunForm(id);
            break;
        case CtrlAction::InfoView: {
            InfoView view;
            // The table says only that the command is an info view; InfoViewOf() finds which one
            // and fills view, which is used only when it returns true.
            if (InfoViewOf(id, view)) ShowInfoView(this, view);
            break;
        }
        case CtrlAction::ProgramInfo:
            ShowProgramInfo(this);
            break;
        case CtrlAction::AnswerLog:
            if (!Channels().answerLog.empty()) ShowAnswerLog(this);
            break;
        case CtrlAction::StatusLog:
            ShowStatusLog(this);
            break;
        case CtrlAction::ForwardEditor:
            Bus().Post(WindowId{WinRole::Editor, 0}, WM_COMMAND, id, 0);
            break;
        case CtrlAction::TncIniFile: {
            // The dialog works on a copy, so a cancelled choice leaves the setting untouched.
            std::string path = s.TncIniFile.str();
            if (Ui().FileOpenDialog(path, ResString(kResTncIniTitle), "", "*.INI"))
                s.TncIniFile = path;
            break;
        }
        case CtrlAction::Reconnect:
            ReconnectChannel(cur);
            break;
        case CtrlAction::None:
            break;
    }
}

void ControlWindow::RunForm(int id) {
    const SettingsForm* form = FindSettingsForm(id);
    if (!form) return;
    Settings& s = Cfg();
    if (id == kCmdAutoQrg) RefreshAutoQrg();
    // Taken before the form runs, as storing it overwrites both. With 7 as the old default and 12
    // as the old new-data colour, a button at 12 gets the new value of CtrlColButNew and one at 7
    // that of CtrlColButDef. If both were equal, the number cannot tell them apart and the default
    // is used.
    const int oldDef = s.CtrlColButDef, oldNew = s.CtrlColButNew;
    const int result = RunSettingsForm(this, *form);
    // A result of 0 ends the method with nothing to apply.
    if (result == 0) return;
    // Here the result says which of the form's buttons was used, so it is evaluated on its own and
    // AfterStore() is not asked.
    if (id == kCmdWindowPositions) return ApplyWindowPositions(result);
    switch (AfterStore(*form)) {
        case AfterForm::RebuildToolBar:
            for (QToolButton*& b : tools_) delete b;
            BuildToolBar();
            LayoutClient();
            update();
            break;
        case AfterForm::RedrawAndTitle:
            // Before the layout, since switching the line on or off and changing its font both
            // change the height that LayoutInput() reports.
            BuildBottomLine();
            LayoutClient();
            RestoreTitle();
            update();
            break;
        case AfterForm::Redraw:
            // The buttons keep what their colour meant (new data or not).
            for (int ch = 1; ch <= ChannelAnz(); ++ch)
                SetButtonColour(ch, buttonColour_[ch] == oldNew && oldNew != oldDef
                                        ? s.CtrlColButNew
                                        : s.CtrlColButDef);
            BuildBottomLine();
            update();
            break;
        case AfterForm::ReopenPort:
        case AfterForm::Nothing:
            break;
    }
}

void ControlWindow::ApplyWindowPositions(int result) {
    const WinPosAction action = WindowPosAction(result);
    // ArrangeTypeOf() gives 0 for an action that arranges nothing, and the method goes on to the
    // re-reading.
    if (const int type = ArrangeTypeOf(action)) return Arrange(type, Cfg().ShowAllWinPos != 0);
    // The order of the test matters: the INI file is read only for the ReRead action, as the left
    // side ends the test for the others. If reading fails, the windows stay where they are.
    if (action != WinPosAction::ReRead || !ReadIniWinPos(IniFileName())) return;
    const Settings& s = Cfg();
    PlaceWindow(this, s.CtrlPosX, s.CtrlPosY, s.CtrlSizX, s.CtrlSizY);
    show();
    auto place = [](QWidget* w, int x, int y, int cx, int cy, int shown) {
        if (!w) return;
        PlaceWindow(w, x, y, cx, cy);
        w->setVisible(shown != 0);
    };
    place(editor_, s.EdPosX, s.EdPosY, s.EdSizX, s.EdSizY, s.EdShow);
    // Index 0 of the position arrays belongs to the monitor. The channels take theirs from the
    // placement in their slot.
    place(monitor_, s.PosX[0], s.PosY[0], s.SizX[0], s.SizY[0], s.Show[0]);
    for (int ch = 1; ch <= ChannelAnz(); ++ch) {
        const WindowPlacement& p = Channels().slot[ch].placement;
        place(Session(ch), p.x, p.y, p.cx, p.cy, p.show);
    }
}

void ControlWindow::Arrange(int type, bool showAll) {
    const Settings& cfg = Cfg();
    ArrangeIn in;
    // Without a primary screen a fixed 1024 x 768 is assumed, so that the arrangement still has an
    // area to divide.
    QRect screen = QApplication::primaryScreen()
                       ? QApplication::primaryScreen()->availableGeometry()
                       : QRect(0, 0, 1024, 768);
    in.screenW = screen.width();
    in.screenH = screen.height();
    // The arrangement works on whole windows, frames included; the control
    // window of type 4 takes its start size, grown at once to what its
    // contents need, so that the windows beside it are placed for the size
    // it really gets.
    const QMargins fm = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    // The control window's frame stands for the frames of the other windows too. Without a window
    // handle the margins count as 0.
    const int frameW = fm.left() + fm.right(), frameH = fm.top() + fm.bottom();
    QSize client = size();
    if (type == 4) {
        client = cfg.TaskBarActive ? QSize(376, 184) : QSize(360, 144);
        if (cfg.CtrlWndAutoSize) client = client.expandedTo(MinimumClient());
    }
    // Type 4 is type 3 with the control window set to its start size; the arrangement itself only
    // gets to see type 3.
    in.type = type == 4 ? 3 : type;
    in.control = Rect{0, 0, client.width() + frameW, client.height() + frameH};
    in.toolBar = cfg.TaskBarActive != 0;
    in.channels = ChannelAnz();
    in.showAll = showAll;
    for (int ch = 1; ch <= ChannelAnz(); ++ch) {
        in.connected[ch] = connected_[ch];
        in.autoClose[ch] = cfg.AutoClose[ch] != 0;
    }
    ArrangeOut o = ArrangeWindows(in);
    auto place = [&](QWidget* w, const Rect& r) {
        // A missing window or a rectangle without width is skipped, and that window keeps its
        // place and size.
        if (!w || r.cx <= 0) return;
        // resize() wants the size without the frame, move() the corner with it. On a screen 768
        // high, a rectangle at y 0 and 300 high with a frame height of 30 gives an inner height of
        // 270 and a top edge at 768 - 300 = 468.
        w->resize(std::max(1, r.cx - frameW), std::max(1, r.cy - frameH));
        w->move(screen.x() + r.x, screen.y() + in.screenH - r.y - r.cy);
    };
    place(this, o.control);
    place(monitor_, o.monitor);
    place(editor_, o.editor);
    // The monitor is shown in any case and the channels as the arrangement decides, but the editor
    // is only placed: if it was hidden, it stays so.
    if (monitor_) monitor_->show();
    for (int ch = 1; ch <= ChannelAnz(); ++ch) {
        place(Session(ch), o.channel[ch]);
        if (Session(ch)) Session(ch)->setVisible(o.shown[ch]);
    }
}

void ControlWindow::Tick() {
    // The single shot has been used up, so no wake is planned any more; PlanTick() must not take
    // the old time for one that is still to come.
    plannedAt_ = -1;
    const int64_t now = Clock().MonotonicMs();
    // One wake serves the main timer's tick, the one-second timer or both.
    const bool tick = now >= tickAt_;
    // Skipped when the wake came for the one-second timer alone. The pacer then keeps its count,
    // and the tick follows at tickAt_.
    if (tick) pacer_.Fire(now, TheMainTimer(), Jobs(), TimerConfigFromSettings());
    // The second timer is told of the nearest main tick, the one just fired or the one still to
    // come, besides the present time.
    if (second_.Take(now, tick ? now : tickAt_)) Second();
    RearmTick();
}

void ControlWindow::CatchUpTick() {
    const int64_t now = Clock().MonotonicMs();
    // Counts the ticks that passed without a wake, so that a countdown set by the event about to
    // be handled does not start with time from before it.
    if (pacer_.Behind(now)) pacer_.CatchUp(now, TheMainTimer(), Jobs(), TimerConfigFromSettings());
}

void ControlWindow::RearmTick() {
    // The pacer answers with the milliseconds until its next tick; PlanTick() turns them into a
    // point in time and fits in the one-second timer.
    PlanTick(
        pacer_.Rearm(Clock().MonotonicMs(), TheMainTimer(), Jobs(), TimerConfigFromSettings()));
}

void ControlWindow::PlanTick(int ms) {
    const int64_t now = Clock().MonotonicMs();
    // Kept as an absolute time because Tick() compares it with the clock to see whether the main
    // timer is due or only the second.
    tickAt_ = now + ms;
    // With now at 5000 and ms at 40 the tick is due at 5040. If WakeAt() also gives 5040, one shot
    // of 40 serves both; if it gives a time already past, the maximum makes it a shot of 0 rather
    // than a negative one.
    const int64_t at = std::max(now, second_.WakeAt(tickAt_));
    // This runs each time the thread is about to wait, mostly with the same result. A running
    // timer that already has the right time is therefore left alone.
    if (at == plannedAt_ && mainTimer_.isActive()) return;
    plannedAt_ = at;
    mainTimer_.start(static_cast<int>(at - now));
}

void ControlWindow::Second() {
    Settings& s = Cfg();
    OneSecondIn in;
    in.topMode = s.CtrlWndTopMode;
    in.dataArrived = DataArrivedFlag() != 0;
    in.ctxAutoChange = s.CtxAutoChange != 0;
    in.ctxWakeUpDelta = s.CtxWakeUpDelta;
    in.ctxTimeOut = s.CtxTimeOut;
    if (in.ctxAutoChange) {  // only the away detection looks at the pointer
        const QPoint p = QCursor::pos();
        in.pointer = {p.x(), p.y()};
    }
    in.keyActivity = TakeKeyActivity();
    int ctx = s.CtxActive;
    // The rules for present and away are in away_; this method collects the inputs and carries out
    // the answer. ctx goes in as the present state and comes back as the new one, through an int
    // because the setting is a uint16_t.
    OneSecondOut o = away_.Tick(in, ctx);
    s.CtxActive = static_cast<uint16_t>(ctx);
    // Cleared only when the answer asks for it, so that new data stays marked for a later second
    // until then.
    if (o.clearDataArrived) DataArrivedFlag() = 0;
    // A minimised window is left alone; the user has put it away on purpose.
    if (o.raiseControl && !isMinimized()) raise();
    if (o.redraw)
        ShowAwayState();
    else if (Cfg().TaskBarActive)
        UpdateToolBar();  // a mail mark V24Thread set shows within the second
}

void ControlWindow::RestoreTitle() {
    setWindowTitle(title_);
}

void ControlWindow::ClearHelp() {
    // The line is emptied in mode 2; in mode 1 the normal title comes back at once, without
    // waiting for the countdown that ShowHelp() has armed.
    if (bottom_) bottom_->clear();
    if (Cfg().FlyHelpMode == 1) RestoreTitle();
}

void ControlWindow::ShowHelp(int command) {
    const CtrlCommand* c = FindCtrlCommand(command);
    // The command table's help text comes first. If it has none, the title of the settings form
    // with the same id is used, and a command with neither gives an empty text.
    QString text = c && c->help ? FromCp850(ResString(c->help)) : QString();
    if (const SettingsForm* f = FindSettingsForm(command); f && text.isEmpty())
        text = FromCp850(ResString(f->title));
    if (command == kCmdReconnect && IsLinkChannel(CurrentChannel())) {
        // The path the reconnect would take, up to its first blank.
        const std::string path = Cfg().LastConPath[CurrentChannel()].str();
        text +=
            QStringLiteral(" (") + FromCp850(path.substr(0, path.find(' '))) + QStringLiteral(")");
    }
    const Settings& s = Cfg();
    // In mode 2 an empty text is set as well, so the line does not keep the help of the item
    // before. In mode 1 an empty text is skipped, as it would leave the window without a title.
    if (s.FlyHelpMode == 2 && bottom_) {
        bottom_->setText(text);
    } else if (s.FlyHelpMode == 1 && !text.isEmpty()) {
        setWindowTitle(text);
        // The main timer brings the title back after FlyHelpTimeOut ticks.
        TheMainTimer().ArmFlyOver(s.FlyHelpTimeOut);
    }
}

// Serves the client, the graphs, the bottom line and the command buttons in one place. Returning
// true ends an event here; what is not used goes on to QMainWindow, and the hover help only looks
// on without stopping the event.
bool ControlWindow::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton &&
        (o == client_ || o == graphs_)) {
        const QPoint at = static_cast<QWidget*>(o)->mapTo(
            client_, static_cast<QMouseEvent*>(e)->position().toPoint());
        // The layout is worked out again for the present size, and the click is turned to count
        // from the bottom. In a client 200 high, a click at y 199 becomes 0 and one at y 0 becomes
        // 199, so points in the tool bar lie above the layout's own height.
        const ControlLayoutIn in = LayoutInput();
        const int id =
            RightClickCommand(in, LayoutControl(in), at.x(), client_->height() - 1 - at.y());
        // Posted, not called, so that the command runs after the mouse event has been dealt with.
        Bus().Post(WindowId{WinRole::Control, 0}, WM_COMMAND, id, 0);
        return true;
    }
    if ((o == client_ || o == graphs_ || o == bottom_) &&
        e->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        Command(kCmdClientClick);
        return true;
    }
    // The buttons would walk the focus chain on arrow keys; ours go by channel.
    if (e->type() == QEvent::KeyPress && o->property("qvCommand").isValid() &&
        ButtonKey(static_cast<QKeyEvent*>(e)->key()))
        return true;
    // The property tells command buttons from the client, the graphs and the bottom line, which
    // share this filter but have no help of their own.
    if (e->type() == QEvent::Enter && o->property("qvCommand").isValid())
        ShowHelp(o->property("qvCommand").toInt());
    if (e->type() == QEvent::Leave && o->property("qvCommand").isValid()) ClearHelp();
    // A widget without the property gives 0 here. Tool buttons have it too, but a double click is
    // taken only for the monitor, editor and channel buttons.
    const int dbl = o->property("qvCommand").toInt();
    if (e->type() == QEvent::MouseButtonDblClick &&
        (dbl == kCmdShowMonitor || dbl == kCmdShowEditor || ChannelOfButtonCommand(dbl) > 0)) {
        // A double click on a button hides its window.
        const int id = o->property("qvCommand").toInt();
        // The first click of the pair has already sent the show command; the second one now hides
        // the window. As the double click ends here, the button does not take it for another press
        // and sends no second show command.
        if (id == kCmdShowMonitor)
            Command(kCmdHideMonitor);
        else if (id == kCmdShowEditor)
            Command(kCmdHideEditor);
        else
            Command(HideSessionCommand(ChannelOfButtonCommand(id)));
        return true;
    }
    return QMainWindow::eventFilter(o, e);
}

// Entry for messages sent to this window over the bus. For WM_COMMAND mp1 is the command id; for
// the channel messages it is the channel. Unknown messages are answered with 0 like the others.
MParam ControlWindow::OnMessage(uint32_t msg, MParam mp1, MParam mp2) {
    switch (msg) {
        case WM_COMMAND:
            Command(static_cast<int>(mp1));
            return 0;
        case WM_QV_TITLE: {
            QString t = FromCp850(TakeTitleText());
            // An empty text leaves the title as it is.
            if (!t.isEmpty()) setWindowTitle(t);
            // A status in the title gives way to the normal title again later.
            if (mp1 == 1) TheMainTimer().ArmFlyOver(Cfg().FlyHelpTimeOut);
            return 0;
        }
        case WM_QV_TIMER_WAKE:
            MainTimerWakeTaken();  // the loop plans the next tick before it waits
            return 0;
        case WM_QV_CHANNEL_STATE:
            // Channel 0 has no button and no label, so its state changes are passed over.
            if (mp1 >= 1) RefreshChannel(static_cast<int>(mp1));
            return 0;
        case kMsgButtonNewData:
            // mp2 says whether the channel has new data or has been read. SetButtonColour() checks
            // the channel itself.
            SetButtonColour(static_cast<int>(mp1), mp2 ? Cfg().CtrlColButNew : Cfg().CtrlColButDef);
            return 0;
        case kMsgRedrawControl:
            // What changes is drawn in the graphs and the tool bar; a repaint
            // of the whole window (every button's text) would be for nothing.
            ShowAwayState();
            return 0;
        case WM_PLAY_WAVE:
            OnPlayWaveMessage(mp1);
            return 0;
        case WM_APPTERMINATENOTIFY:
            OnProgramEnded(static_cast<int>(mp1), static_cast<int>(mp2));
            return 0;
        case WM_QV_START_VIEWERS:
            StartQueuedViewers();
            return 0;
        case WM_QRV_HIT: {
            // A watched call was heard: its name goes into the monitor's title.
            const Settings& s = Cfg();
            // mp1 counts the watched calls from 1, so 3 picks calls[2], which is QrvCall3. The
            // range test below protects the array from other values.
            const FixedText<14>* calls[5] = {&s.QrvCall1, &s.QrvCall2, &s.QrvCall3, &s.QrvCall4,
                                             &s.QrvCall5};
            if (monitor_ && mp1 >= 1 && mp1 <= 5)
                monitor_->setWindowTitle(Res(kResQrvMonitor) + QStringLiteral(": ") +
                                         FromCp850(calls[mp1 - 1]->view()));
            return 0;
        }
        default:
            return 0;
    }
}

// Shared by eventFilter(), for keys that reach a focused button, and keyPressEvent(), for those
// that reach the window. True means the key was used and must go no further.
bool ControlWindow::ButtonKey(int key) {
    QWidget* f = focusWidget();
    int focused = 0;  // the monitor (and the editor) button count as 0
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i] == f) focused = static_cast<int>(i) + 1;
    auto focusButton = [this](int n) {
        if (n == 0) {
            monitorButton_->setFocus();
        } else {
            buttons_[n - 1]->setFocus();
        }
    };
    switch (key) {
        case Qt::Key_Right:
        case Qt::Key_Up:
            // NextButton() works on channel numbers with 0 for the monitor button, so the focus
            // moves by channel and not by the order in which the widgets were made. From the
            // editor button it moves as from the monitor button.
            focusButton(NextButton(focused, ChannelAnz(), true));
            return true;
        case Qt::Key_Left:
        case Qt::Key_Down:
            focusButton(NextButton(focused, ChannelAnz(), false));
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The cast gives null when the focus is on no button or nowhere; the key then counts
            // as used but clicks nothing.
            if (auto* b = qobject_cast<QAbstractButton*>(f)) b->click();
            return true;
        default:
            return false;
    }
}

void ControlWindow::keyPressEvent(QKeyEvent* e) {
    if (!ButtonKey(e->key())) QMainWindow::keyPressEvent(e);
}

void ControlWindow::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    // Other changes, such as fonts or the palette, also arrive here and are of no interest.
    if (e->type() != QEvent::WindowStateChange) return;
    // minimised_ lets each half run only once per change. The same event also comes when the
    // window is maximised, and hidden windows must not be shown again then.
    if (isMinimized() && !minimised_) {
        minimised_ = true;
        if (monitor_) monitor_->hide();
        if (editor_) editor_->hide();
        for (SessionWindow* w : sessions_) w->hide();
    } else if (!isMinimized() && minimised_) {
        minimised_ = false;
        // What was visible before is not recorded. The monitor comes back in any case, the editor
        // only if it holds text, and a channel window if it is connected or is not set to close by
        // itself.
        if (monitor_) {
            monitor_->show();
            monitor_->activateWindow();
        }
        if (auto* text = editor_ ? editor_->findChild<QPlainTextEdit*>() : nullptr;
            text && !text->document()->isEmpty())
            editor_->show();
        for (SessionWindow* w : sessions_)
            if (connected_[w->Channel()] || !Cfg().AutoClose[w->Channel()]) w->show();
    }
}

bool ControlWindow::RequestQuit(bool automatic) {
    // Once the sequence has ended, a later request gets the same yes without running it again.
    if (ended_) return true;
    // A second close request can arrive while the first is still being worked on. It is refused,
    // so that the sequence does not run inside itself, and the window is brought forward instead.
    if (quit_.Running()) {
        // The quit dialog is open, or the sequence is under way.
        activateWindow();
        return false;
    }
    // Brought back first, so that questions the sequence asks do not belong to a minimised window.
    // changeEvent() then also shows the other windows again.
    if (isMinimized()) showNormal();
    GuiQuitHost host(this);
    QuitOptions o;
    Settings& s = Cfg();
    o.automatic = automatic;
    o.saveSessBuffer = s.SaveSessBuffer != 0;
    o.monWarnClose = s.MonWarnClose != 0;
    o.mapWarnClose = s.MapWarnClose != 0;
    QuitResult r = quit_.Run(host, o);
    // Any result but Ended leaves the program running, and the next request starts the sequence
    // afresh.
    ended_ = r == QuitResult::Ended;
    return ended_;
}

bool ControlWindow::SystemShutdown() {
    bool automatic = false;
    // The settings decide whether the shutdown is taken up at all; false here means no quit was
    // tried. The call also fills automatic, which RequestQuit() hands on to the sequence.
    if (!quit_.SystemShutdown(Cfg().AutoShutDown != 0, Cfg().SoundEnabled != 0, automatic))
        return false;
    return RequestQuit(automatic);
}

void ControlWindow::closeEvent(QCloseEvent* e) {
    if (RequestQuit(false)) {
        mainTimer_.stop();
        e->accept();
        // exit, not quit: quit asks every window to close first, and the
        // channel windows only hide.
        QCoreApplication::exit(0);
    } else {
        // The quit was refused or is still running: the window stays open and the event loop goes
        // on.
        e->ignore();
    }
}

}  // namespace qv::gui
