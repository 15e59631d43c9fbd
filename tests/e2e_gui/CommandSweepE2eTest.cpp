// Every command the operator can reach, one after another, against the
// virtual TNC: the control window's command table, menu and tool bar, the session and
// monitor popup menus, the editor's menus. Every dialog is cancelled at once.
// After each command the main loop still turns and no window stays modal; at
// the end a line typed on channel 1 still reaches the TNC and the quit leaves
// hostmode with the settings saved. The lists are read from the program, so a
// new command is swept without a change here. Its own program: the V24 thread
// runs once per process.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "app/StartUp.h"
#include "control/CommandTable.h"
#include "control/ControlLayout.h"
#include "control/SessionMenu.h"
#include "core/ChannelTable.h"
#include "core/MessageIds.h"
#include "core/WindowBus.h"
#include "e2e_gui/E2eSetup.h"
#include "e2e_gui/RunningQvlk.h"
#include "gui/ControlWindow.h"
#include "gui/EditorWindow.h"
#include "gui/EngineOps.h"
#include "gui/GuiDriver.h"
#include "gui/GuiStartup.h"
#include "gui/MonitorWindow.h"
#include "gui/QuitHost.h"
#include "gui/SessionWindow.h"
#include "simharness/SimProcess.h"
#include "support/Fakes.h"

namespace qv {
namespace {

using test::WaitFor;

// Control-window actions the sweep leaves out, and why.
const std::map<CtrlAction, const char*> kExempt = {
    {CtrlAction::Quit, "ends the program; the sweep quits at its end"},
    {CtrlAction::StartQspy, "starts the external QSO spy program"},
    {CtrlAction::MapViewer, "starts the external map viewer (or talks to a running one)"},
    {CtrlAction::HelpViewer, "starts the external help viewer"},
};

struct Sweep {
    WindowId window;
    int command;
    std::string where;
};

// Command ids of the actions in a menu and its submenus (submenus' own ids,
// which only carry their state, left out).
void MenuCommands(const QList<QAction*>& actions, std::set<int>& out) {
    for (QAction* a : actions) {
        if (a->menu()) {
            MenuCommands(a->menu()->actions(), out);
        } else if (!a->isSeparator() && a->data().toInt() > 0) {
            out.insert(a->data().toInt());
        }
    }
}

std::vector<Sweep> Commands(gui::ControlWindow* control, gui::EditorWindow* editor) {
    std::vector<Sweep> out;
    for (int menu : {kSessionPopupMenu, kMonitorPopupMenu}) {
        const WindowId w = ChannelWindow(menu == kSessionPopupMenu ? 1 : 0);
        for (const PopupMenuRow& r : PopupMenuRows(menu))
            if ((r.kind == MenuRow::Item || r.kind == MenuRow::Check) && r.command > 0)
                out.push_back({w, r.command, menu == kSessionPopupMenu ? "session" : "monitor"});
    }
    std::set<int> ed;
    MenuCommands(editor->menuBar()->actions(), ed);
    MenuCommands(editor->PopupMenu()->actions(), ed);
    for (int id : ed) out.push_back({WindowId{WinRole::Editor, 0}, id, "editor"});
    std::set<int> ctrl;
    for (const CtrlCommand& c : CtrlCommands())
        if (!kExempt.count(c.action)) ctrl.insert(c.id);
    std::set<int> menu;
    MenuCommands(control->menuBar()->actions(), menu);
    for (const ToolSlot& t : kToolBar) menu.insert(t.command);
    for (int id : menu) {
        const CtrlCommand* c = FindCtrlCommand(id);
        if (!c || !kExempt.count(c->action)) ctrl.insert(id);
    }
    for (int id : ctrl) out.push_back({WindowId{WinRole::Control, 0}, id, "control"});
    return out;
}

// Cancels whatever modal dialog or popup menu opens, by Escape and then, if
// the dialog stays, by reject(). Posted, never sent: the dialog's own loop
// delivers it, and this timer never runs inside a dialog it opened.
class Answerer {
  public:
    Answerer() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
        timer_.start();
    }
    void Stop() { timer_.stop(); }
    std::string TakeSeen() { return std::exchange(seen_, {}); }

  private:
    void Tick() {
        if (QWidget* p = QApplication::activePopupWidget()) {
            QMetaObject::invokeMethod(p, &QWidget::close, Qt::QueuedConnection);
            return;
        }
        QWidget* m = QApplication::activeModalWidget();
        if (!m) return;
        if (m != last_) {
            last_ = m;
            tries_ = 0;
            seen_ += " [" + std::string(m->metaObject()->className()) + " '" +
                     m->windowTitle().toStdString() + "']";
        }
        if (++tries_ < 4) {
            QWidget* target = m->focusWidget() ? m->focusWidget() : m;
            QApplication::postEvent(
                target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            QApplication::postEvent(
                target, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
        } else if (auto* d = qobject_cast<QDialog*>(m)) {
            QMetaObject::invokeMethod(d, &QDialog::reject, Qt::QueuedConnection);
        } else {
            QMetaObject::invokeMethod(m, &QWidget::close, Qt::QueuedConnection);
        }
    }
    QTimer timer_;
    QPointer<QWidget> last_;
    int tries_ = 0;
    std::string seen_;
};

// Ends the program with the command's name when the main thread stops
// turning (a hang inside a handler never returns to the test's loop).
class Watchdog {
  public:
    Watchdog() : thread_([this] { Run(); }) {}
    ~Watchdog() {
        stop_ = true;
        thread_.join();
    }
    void Now(const std::string& what) {
        std::lock_guard<std::mutex> l(m_);
        what_ = what;
        beat_ = std::chrono::steady_clock::now();
    }

  private:
    void Run() {
        while (!stop_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            std::lock_guard<std::mutex> l(m_);
            if (std::chrono::steady_clock::now() - beat_ > std::chrono::seconds(60)) {
                std::fprintf(stderr, "hang: the main thread stopped in %s\n", what_.c_str());
                std::abort();
            }
        }
    }
    std::mutex m_;
    std::string what_ = "start";
    std::chrono::steady_clock::time_point beat_ = std::chrono::steady_clock::now();
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// The command has run and every dialog it opened is closed: a posted event
// runs, three times over with no modal window or popup in between.
bool Settled(Watchdog& dog, const std::string& what, std::string& why) {
    int quiet = 0;
    for (int round = 0; quiet < 3; ++round) {
        auto ran = std::make_shared<bool>(false);
        QMetaObject::invokeMethod(
            qApp, [ran] { *ran = true; }, Qt::QueuedConnection);
        if (!WaitFor([&] { return *ran; }, 10000)) {
            why = "a posted event did not run within 10 s";
            return false;
        }
        dog.Now(what);
        const bool open = QApplication::activeModalWidget() || QApplication::activePopupWidget();
        quiet = open ? 0 : quiet + 1;
        if (round > 500) {
            QWidget* m = QApplication::activeModalWidget();
            why = "a modal window stays open: " +
                  (m ? std::string(m->metaObject()->className()) : std::string("popup"));
            return false;
        }
        WaitFor([] { return false; }, 10);
    }
    return true;
}

// Connects channel 1 from its command line and waits until it takes input.
void Connect(gui::SessionWindow* s1) {
    test::TypeIntoNextDialog(QStringLiteral("C N0BBS"));
    QTest::keyClick(s1->Pane(), Qt::Key_Escape);
    ASSERT_TRUE(WaitFor([] { return gui::ChannelAcceptsInput(1); }, 20000))
        << Channels().slot[1].statusText.str();
}

TEST(QvlkE2e, EveryCommandRunsWithoutCrashOrHangAndTheTerminalStillWorks) {
    sim::SimProcess sim;
    ASSERT_TRUE(sim.Start(
        "air bitrate=9600 txdelay=10\ntnc N0AAA channels=4 termecho=fast\nstation N0BBS mailbox\n"
        "station N0XYZ station\n"))
        << sim.Error();
    test::TempDir dir;
    WriteConfig(dir.path(), sim.SocketPath());
    {
        test::RunningQvlk qvlk(dir.path());
        ASSERT_TRUE(qvlk.Start());
        gui::GuiStartupHost& host = qvlk.Host();
        gui::ControlWindow* control = host.Control();
        gui::SessionWindow* s1 = host.Session(1);
        gui::EditorWindow* editor = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* e = dynamic_cast<gui::EditorWindow*>(w)) editor = e;
        ASSERT_TRUE(control && s1 && editor);
        s1->show();
        host.Monitor()->show();
        Connect(s1);
        ASSERT_TRUE(WaitFor([] { return Contains(BufferText(1), "N0BBS>"); }, 15000))
            << BufferText(1);
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(sim.InjectUi("N0XYZ", "CQ", "cq " + std::to_string(i)).ok);
        ASSERT_TRUE(WaitFor([] { return Contains(BufferText(0), "fm N0XYZ to CQ"); }, 10000));

        const std::vector<Sweep> all = Commands(control, editor);
        ASSERT_GT(all.size(), 100u);
        for (const auto& [action, reason] : kExempt)
            RecordProperty("exempt_" + std::to_string(static_cast<int>(action)), reason);
        {
            Watchdog dog;
            Answerer answer;
            int n = 0;
            for (const Sweep& c : all) {
                const std::string what = c.where + " " + std::to_string(c.command);
                dog.Now(what);
                // A text for the copy and save commands.
                TextBuffer& b = ChannelBuffer(1);
                if (b.lastLine > 0) {
                    b.anchorLine = 0;
                    b.anchorColumn = 0;
                    b.endLine = b.lastLine;
                    b.endColumn = 3;
                    b.selectionActive = 1;
                }
                Bus().Post(c.window, WM_COMMAND, c.command, 0);
                std::string why;
                EXPECT_TRUE(Settled(dog, what, why)) << what << ": " << why;
                const std::string seen = answer.TakeSeen();
                if (!seen.empty()) std::fprintf(stderr, "%s:%s\n", what.c_str(), seen.c_str());
                if (getenv("QV_SWEEP_TRACE"))
                    std::fprintf(stderr, "%s hostmode %d ready %d accepts %d\n", what.c_str(),
                                 int(Channels().flags.InHostmode),
                                 int(Channels().flags.HostmodeReady), gui::ChannelAcceptsInput(1));
                if (++n % 20 == 0) sim.InjectUi("N0XYZ", "CQ", "cq " + std::to_string(n));
            }
            answer.Stop();
            std::string why;
            EXPECT_TRUE(Settled(dog, "end of the sweep", why)) << why;
        }

        // The terminal still works: hostmode (started anew when a cancelled
        // start left it), a line on channel 1 reaches the TNC.
        // A start asked for while the cancelled one still winds down is refused.
        EXPECT_TRUE(WaitFor([] { return !Channels().flags.SyncBusy; }, 20000));
        if (!Channels().flags.InHostmode)
            Bus().Post(WindowId{WinRole::Control, 0}, WM_COMMAND, kCmdHostmodeStart, 0);
        ASSERT_TRUE(WaitFor(
            [] { return Channels().flags.InHostmode && Channels().flags.HostmodeReady; }, 60000))
            << "modal: " << (QApplication::activeModalWidget() != nullptr);
        s1->show();
        if (!gui::ChannelAcceptsInput(1)) Connect(s1);
        const auto since = sim.Transcript("N0AAA").size();
        test::TypeIntoNextDialog(QStringLiteral("ello after the sweep"));
        QTest::keyClick(s1->Pane(), Qt::Key_H);
        EXPECT_TRUE(sim.WaitSent("N0AAA", "hello after the sweep\r", 10000))
            << "frames since: " << sim.Transcript("N0AAA").size() - since;

        EXPECT_TRUE(qvlk.AskQuit());
        EXPECT_TRUE(sim.WaitSent("N0AAA", "JHOST 0", 10000));
        EXPECT_FALSE(Channels().flags.KeepRunning);
        qvlk.End();
    }
    const std::string ini = test::ReadFile(dir.File("QVLK.INI"));
    EXPECT_TRUE(Contains(ini, "ScreenResX=")) << ini;
    for (const char* kept : {"ChannelAnz=4", "MyClS1=N0AAA", "TncPipeName="})
        EXPECT_TRUE(Contains(ini, kept)) << kept;
    EXPECT_FALSE(std::filesystem::exists(dir.File("QVLK.INI.new")));
}

}  // namespace
}  // namespace qv
