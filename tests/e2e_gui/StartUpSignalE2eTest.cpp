// A stop signal at each phase of QVLK's start (before the first window, in a
// first-installation dialog, in a start-up box, during the hostmode start
// against a TNC that echoes slowly) ends the program with code 0 within a
// bound, its settings saved complete - or, for a first installation that was
// never answered, none written, so the next start asks again. The same for
// SIGTERM in hostmode while the TNC sends nothing but status texts that never
// end. Each case runs QVLK in a child process of its own.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "app/CommandLine.h"
#include "app/StartUp.h"
#include "core/ChannelTable.h"
#include "e2e_gui/E2eSetup.h"
#include "gui/ControlWindow.h"
#include "gui/GuiDriver.h"
#include "gui/GuiStartup.h"
#include "gui/MainLoop.h"
#include "platform/StopSignals.h"
#include "simharness/SimProcess.h"
#include "support/Fakes.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

enum class Phase { BeforeWindow, FirstInstallDialog, DataFileBox, HostmodeStart, EndlessText };

struct Case {
    const char* name;
    Phase phase;
    int sig;
    bool settingsSaved;
};

QWidget* VisibleTopLevel(const std::function<bool(QWidget*)>& pred) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && pred(w)) return w;
    return nullptr;
}

// The moment of a phase, seen from inside the loop of its dialog.
bool PhaseReached(Phase p) {
    switch (p) {
        case Phase::FirstInstallDialog:
            return VisibleTopLevel([](QWidget* w) { return qobject_cast<QDialog*>(w); });
        case Phase::DataFileBox:
            return VisibleTopLevel([](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                return box && box->text().contains(QLatin1String("QVLK.CON"));
            });
        case Phase::HostmodeStart:
            return VisibleTopLevel(
                [](QWidget* w) { return w->objectName() == QLatin1String("TncStatus"); });
        case Phase::BeforeWindow:
        case Phase::EndlessText:
            break;
    }
    return false;
}

[[noreturn]] void RunQvlk(const Case& c, sim::SimProcess& sim, const std::string& dir, int report) {
    auto say = [report](const std::string& line) {
        const std::string l = line + "\n";
        (void)!write(report, l.data(), l.size());
    };
    fs::current_path(dir);
    InstallStopSignals();
    test::EnsureApp();
    gui::GuiStartupHost host;
    if (c.phase == Phase::BeforeWindow) {
        say("signal");
        raise(c.sig);
    } else if (c.phase == Phase::EndlessText) {
        // Two seconds of endless texts, then the end.
        auto* timer = new QTimer(qApp);
        QObject::connect(timer, &QTimer::timeout, [&sim, timer, say] {
            if (StartUpInfo().running || !Channels().flags.HostmodeReady) return;
            timer->stop();
            if (!sim.Garble("N0AAA", "endless").ok) say("fail: garble");
            QTimer::singleShot(2000, qApp, [say] {
                say("signal");
                raise(SIGTERM);
            });
        });
        timer->start(20);
    } else {
        auto* timer = new QTimer(qApp);
        QObject::connect(timer, &QTimer::timeout, [&c, timer, say] {
            if (!StartUpInfo().running) {
                say("fail: start-up ended before the phase");
                timer->stop();
            } else if (PhaseReached(c.phase)) {
                timer->stop();
                say("signal");
                raise(c.sig);
            }
        });
        timer->start(20);
    }
    const int rc = gui::RunProgram(ParseCommandLine({"/N001"}), host);
    if (c.phase == Phase::BeforeWindow && gui::TheControlWindow()) say("fail: a window was made");
    say("exit " + std::to_string(rc));
    std::fflush(nullptr);
    _exit(rc);
}

struct Outcome {
    std::string report;
    int status = -1;
    double secondsToEnd = -1;  // from the signal to the end of the child
};

Outcome RunCase(const Case& c, sim::SimProcess& sim, const std::string& dir) {
    Outcome out;
    int fds[2];
    if (pipe(fds) != 0) return out;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        RunQvlk(c, sim, dir, fds[1]);
    }
    close(fds[1]);
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::seconds(120);
    Clock::time_point signalled{};
    char buf[512];
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        if (Clock::now() > end) {
            out.report += "(killed: no end)\n";
            kill(pid, SIGKILL);
            break;
        }
        if (poll(&p, 1, 200) <= 0) continue;
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        out.report.append(buf, static_cast<size_t>(n));
        if (signalled == Clock::time_point{} && Contains(out.report, "signal\n"))
            signalled = Clock::now();
    }
    close(fds[0]);
    waitpid(pid, &out.status, 0);
    if (signalled != Clock::time_point{})
        out.secondsToEnd = std::chrono::duration<double>(Clock::now() - signalled).count();
    return out;
}

class StartUpSignal : public ::testing::TestWithParam<Case> {};

TEST_P(StartUpSignal, EndsInOrderWithTheSettingsSaved) {
    const Case& c = GetParam();
    sim::SimProcess sim;
    // A TNC that echoes like the firmware, a byte per 100 ms, keeps the
    // hostmode start going for seconds.
    const std::string echo = c.phase == Phase::HostmodeStart ? "real" : "fast";
    ASSERT_TRUE(
        sim.Start("air bitrate=9600 txdelay=10\ntnc N0AAA channels=4 termecho=" + echo + "\n"))
        << sim.Error();
    test::TempDir dir;
    WriteConfig(dir.path(), sim.SocketPath());
    if (c.phase == Phase::FirstInstallDialog) fs::remove(dir.File("QVLK.INI"));
    if (c.phase == Phase::DataFileBox) fs::remove(dir.File("QVLK.CON"));

    const Outcome o = RunCase(c, sim, dir.path());
    SCOPED_TRACE("report of the run:\n" + o.report);
    EXPECT_FALSE(Contains(o.report, "fail:"));
    ASSERT_TRUE(Contains(o.report, "signal\n"));
    ASSERT_TRUE(WIFEXITED(o.status)) << "ended by signal " << WTERMSIG(o.status);
    EXPECT_EQ(WEXITSTATUS(o.status), 0);
    // The hostmode start is cancelled, or the TNC does not leave hostmode,
    // and the automatic quit runs behind it.
    EXPECT_LT(o.secondsToEnd, 10.0);
    RecordProperty("seconds_to_end", std::to_string(o.secondsToEnd));

    const std::string ini =
        fs::exists(dir.File("QVLK.INI")) ? test::ReadFile(dir.File("QVLK.INI")) : std::string();
    if (c.settingsSaved) {
        // Written by the save (the prepared file holds no screen width), the
        // prepared entries kept.
        EXPECT_TRUE(Contains(ini, "ScreenResX=")) << ini;
        for (const char* kept : {"ChannelAnz=4", "MyClS1=N0AAA", "TncPipeName="})
            EXPECT_TRUE(Contains(ini, kept)) << kept;
    } else {
        EXPECT_EQ(ini, "");
    }
    for (const char* left : {"QVLK.INI.new", "MON", "QV2MAP"})
        EXPECT_FALSE(fs::exists(dir.File(left))) << left;
}

INSTANTIATE_TEST_SUITE_P(
    E2e, StartUpSignal,
    ::testing::Values(Case{"SigintBeforeTheWindow", Phase::BeforeWindow, SIGINT, true},
                      Case{"SighupInAFirstInstallationDialog", Phase::FirstInstallDialog, SIGHUP,
                           false},
                      Case{"SigtermInADataFileBox", Phase::DataFileBox, SIGTERM, true},
                      Case{"SigtermDuringTheHostmodeStart", Phase::HostmodeStart, SIGTERM, true},
                      Case{"SigtermUnderEndlessStatusTexts", Phase::EndlessText, SIGTERM, true}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace qv
