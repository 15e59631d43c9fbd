/*
 * Creates the windows, restores their placements and feeds the current ones back to the settings.
 * The constructor hooks the bus, user interface and sound members into the environment and
 * registers a capture that reads every existing window. The control window must exist before the
 * monitor step, which hands it the other windows, and the session windows must be there by then to
 * be in that list. CloseWindows only hides; the destructor destroys.
 */
#include "gui/GuiStartup.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>

#include "config/IniFile.h"
#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/StatusMsg.h"
#include "display/SessionNotice.h"
#include "gui/ControlWindow.h"
#include "gui/EditorWindow.h"
#include "gui/MonitorWindow.h"
#include "gui/Palette.h"
#include "gui/SessionWindow.h"
#include "gui/SetupDialogs.h"
#include "gui/SevenPlusInfoWindow.h"
#include "gui/TncStatusView.h"

namespace qv::gui {

namespace {

int ScreenHeight() {
    QScreen* s = QApplication::primaryScreen();
    return s ? s->geometry().height() : 768;
}

}  // namespace

// The position is the frame's, as PlaceWindow moves the frame, and the size
// the client's, as it sizes the client; else every start moves the windows by
// their frames.
void TakePlacement(const QWidget* w, int32_t& x, int32_t& y, int32_t& cx, int32_t& cy) {
    if (!w) return;
    const QRect g = w->geometry();
    const QRect f = w->frameGeometry();
    x = f.x();
    cx = g.width();
    cy = g.height();
    // Turns a top-down position into a bottom-up one. With a screen height of 768, a frame top at
    // 100 and a client height of 300, y becomes 368, and PlaceWindow gets 768 - 368 - 300 = 100
    // back.
    y = ScreenHeight() - f.y() - g.height();
}

void PlaceWindow(QWidget* w, int x, int y, int cx, int cy) {
    if (!w || cx <= 0 || cy <= 0) return;
    w->resize(cx, cy);
    // The clamp keeps the frame's top on the screen: at height 768, y 600 and cy 300 give -132, so
    // the window goes to 0.
    w->move(x, std::max(0, ScreenHeight() - y - cy));
}

GuiStartupHost::GuiStartupHost() {
    TheEnv().bus = &bus_;
    TheEnv().ui = &ui_;
    TheEnv().sound = &sound_;
    // The capture holds this and may run before all windows exist, hence the tests. Index 0 of the
    // arrays is the monitor, the others are channel numbers.
    SetIniCapture([this](Settings& s) {
        if (control_) TakePlacement(control_.get(), s.CtrlPosX, s.CtrlPosY, s.CtrlSizX, s.CtrlSizY);
        if (editor_) TakePlacement(editor_.get(), s.EdPosX, s.EdPosY, s.EdSizX, s.EdSizY);
        if (monitor_) {
            TakePlacement(monitor_.get(), s.PosX[0], s.PosY[0], s.SizX[0], s.SizY[0]);
            s.Show[0] = monitor_->isVisible() ? 8 : 0;
        }
        for (auto& w : sessions_) {
            const int ch = w->Channel();
            TakePlacement(w.get(), s.PosX[ch], s.PosY[ch], s.SizX[ch], s.SizY[ch]);
            s.Show[ch] = w->isVisible() ? 8 : 0;
        }
        StoreSevenPlusInfoSplit(s);
    });
}

GuiStartupHost::~GuiStartupHost() {
    // The capture goes first, as it reads the windows destroyed next. ResetEnv comes last but
    // still ahead of the members the environment points to, which die after this body.
    SetIniCapture({});
    sessions_.clear();
    monitor_.reset();
    editor_.reset();
    control_.reset();
    ResetEnv();
}

void GuiStartupHost::ScreenSize(int& width, int& height) {
    // Without a primary screen the caller's values stay as they were.
    if (QScreen* s = QApplication::primaryScreen()) {
        width = s->geometry().width();
        height = s->geometry().height();
    }
}

bool GuiStartupHost::CreateControlWindow() {
    control_ = std::make_unique<ControlWindow>();
    const Settings& s = Cfg();
    control_->resize(s.CtrlSizX > 0 ? s.CtrlSizX : 376, s.CtrlSizY > 0 ? s.CtrlSizY : 184);
    if (s.CtrlSizX > 0) PlaceWindow(control_.get(), s.CtrlPosX, s.CtrlPosY, s.CtrlSizX, s.CtrlSizY);
    control_->show();
    control_->StartTimers();
    return true;
}

void GuiStartupHost::CreateEditorWindow() {
    // editor_ is held as a plain QWidget, so the typed pointer is kept for AutoLoad. The window is
    // not shown here.
    auto* w = new EditorWindow;
    editor_.reset(w);
    const Settings& s = Cfg();
    PlaceWindow(w, s.EdPosX, s.EdPosY, s.EdSizX, s.EdSizY);
    w->AutoLoad();
}

void GuiStartupHost::FirstInstallDialogs() {
    RunPortDialog(control_.get());
    RunOwnCallDialog(control_.get());
    RunTransferDialog(control_.get());
}

void GuiStartupHost::CreateSessionWindows() {
    // Counts down, so sessions_ starts with the highest channel; look windows up with Session(),
    // not by index.
    for (int ch = ChannelAnz(); ch >= 1; --ch) {
        auto w = std::make_unique<SessionWindow>(ch);
        const WindowPlacement& p = Channels().slot[ch].placement;
        PlaceWindow(w.get(), p.x, p.y, p.cx, p.cy);
        if (p.show) w->show();
        sessions_.push_back(std::move(w));
    }
}

void GuiStartupHost::CreateMonitorWindow() {
    monitor_ = std::make_unique<MonitorWindow>();
    const Settings& s = Cfg();
    PlaceWindow(monitor_.get(), s.PosX[0], s.PosY[0], s.SizX[0], s.SizY[0]);
    if (s.SizX[0] <= 0) monitor_->resize(560, 320);
    if (s.Show[0]) monitor_->show();
    std::vector<SessionWindow*> list;
    for (auto& w : sessions_) list.push_back(w.get());
    // Passes raw pointers; ownership stays with this host. The editor may be null if it was not
    // created.
    control_->SetWindows(monitor_.get(), editor_.get(), list);
}

SessionWindow* GuiStartupHost::Session(int channel) const {
    for (auto& w : sessions_)
        if (w->Channel() == channel) return w.get();
    return nullptr;
}

void GuiStartupHost::ShowStartWindows(bool arrange) {
    if (arrange) control_->Arrange(4, false);
    int current = 0;
    // Stops at the lowest visible channel; with none visible the current channel becomes 0.
    for (int ch = 1; ch <= ChannelAnz() && !current; ++ch)
        if (Session(ch) && Session(ch)->isVisible()) current = ch;
    CurrentChannel() = current;
    control_->raise();
    control_->activateWindow();
}

WindowProviders GuiStartupHost::Windows() {
    WindowProviders w;
    w.runTncStatusDialog = RunTncStatusView;
    w.errorAlarm = [] { QApplication::beep(); };
    // The control window is looked up at each call, so these do nothing once it is gone.
    w.restoreTitle = [] {
        if (ControlWindow* c = TheControlWindow()) c->RestoreTitle();
    };
    w.periodicRefresh = [] {
        if (ControlWindow* c = TheControlWindow()) c->PeriodicRefresh();
    };
    return w;
}

void GuiStartupHost::DispatchOnce() {
    // Handles pending events for at most about 50 ms and returns at once when there are none.
    QApplication::processEvents(QEventLoop::AllEvents, 50);
}

// A settings capture after this would record the monitor and session windows as not shown.
void GuiStartupHost::CloseWindows() {
    // The channel windows live on the GUI thread; their ends keep the
    // status texts of the window threads they stand for.
    if (monitor_) monitor_->hide();
    StatusMsg("MonThread exit", 0);
    for (auto& w : sessions_) w->hide();
    StatusMsg("SessThread exit", 0);
    if (editor_) editor_->hide();
}

}  // namespace qv::gui
