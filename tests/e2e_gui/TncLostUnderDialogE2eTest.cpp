// The TNC falls silent while the connect's information box is open (alone,
// with a question over it, or with a file dialog over it): the TNC status
// dialog comes up, the box closes itself under it, the TNC answers again.
// QVLK must keep running, reach hostmode again and end with code 0 on
// SIGTERM. Each case runs QVLK in a child process of its own, driven by a
// timer that keeps stepping inside whichever dialog loop is running.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/StartUp.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "e2e_gui/E2eSetup.h"
#include "gui/GuiDriver.h"
#include "gui/GuiStartup.h"
#include "gui/InfoBox.h"
#include "gui/MainLoop.h"
#include "simharness/SimProcess.h"
#include "support/Fakes.h"

namespace qv {
namespace {

enum class Over { Nothing, Question, FileDialog };

const char kQuestion[] = "Keep the log open?";

// Steps of one case; each waits for its condition, then acts.
struct Step {
    const char* name;
    std::function<bool()> ready;
    std::function<void()> act;
};

// The child's side: reports each step on `report` and ends with QVLK's exit
// code, or 3 when a step did not come in time. With endWhileLost SIGTERM
// comes as soon as the TNC status dialog is up, inside both dialog loops.
[[noreturn]] void RunQvlk(sim::SimProcess& sim, const std::string& dir, Over over,
                          bool endWhileLost, int report) {
    auto say = [report](const std::string& line) {
        const std::string l = line + "\n";
        (void)!write(report, l.data(), l.size());
    };
    std::filesystem::current_path(dir);
    test::EnsureApp();
    gui::GuiStartupHost host;
    if (StartUp(ParseCommandLine({"/N001"}), host) != -1) {
        say("fail: start-up");
        _exit(3);
    }
    gui::WatchSignals();

    auto visible = [](auto pred) -> QWidget* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && pred(w)) return w;
        return nullptr;
    };
    auto statusDialog = [visible] {
        return visible([](QWidget* w) { return w->objectName() == QLatin1String("TncStatus"); });
    };
    auto question = [visible] {
        return qobject_cast<QMessageBox*>(visible([](QWidget* w) {
            auto* b = qobject_cast<QMessageBox*>(w);
            return b && b->text() == QLatin1String(kQuestion);
        }));
    };
    auto fileDialog = [visible] {
        return visible([](QWidget* w) { return qobject_cast<QFileDialog*>(w) != nullptr; });
    };
    auto hostmode = [] { return Channels().flags.InHostmode && Channels().flags.HostmodeReady; };

    QPointer<QWidget> box;
    bool overDone = false;
    UiAnswer answer = UiAnswer::Ok;
    bool fileChosen = true;
    std::vector<Step> steps = {
        {"hostmode", hostmode, [&] { sim.StationConnect("N0XYZ", "N0AAA"); }},
        {"information box",
         [&] {
             box = visible([](QWidget* w) { return dynamic_cast<gui::InfoBox*>(w) != nullptr; });
             return !box.isNull();
         },
         [&] { box->activateWindow(); }},
        {"box active", [&] { return box && QApplication::activeWindow() == box; },
         [&] {
             // Asked through the engine's seam, as the program asks.
             if (over == Over::Question)
                 QTimer::singleShot(0, [&] {
                     answer = Ui().MessageBox("Log", kQuestion, UiButtons::YesNo, UiIcon::Question);
                     overDone = true;
                 });
             if (over == Over::FileDialog)
                 QTimer::singleShot(0, [&] {
                     std::string path;
                     fileChosen = Ui().FileOpenDialog(path, "Send file", dir, "*");
                     overDone = true;
                 });
         }},
        {"dialog over the box",
         [&] {
             return over == Over::Nothing ||
                    (over == Over::Question ? question() != nullptr : fileDialog() != nullptr);
         },
         [&] { sim.StopAnswering("N0AAA"); }},
        {"TNC status dialog while the box is open",
         [&] {
             if (!box) {
                 say("fail: the box closed before the TNC status dialog came up");
                 _exit(3);
             }
             return statusDialog() != nullptr;
         },
         [] {}},
        {"box closed under the status dialog",
         [&] { return box.isNull() && statusDialog() != nullptr; },
         [&] { sim.StopAnswering("N0AAA", false); }},
        {"hostmode again", [&] { return hostmode() && !statusDialog(); },
         [&] {
             if (QMessageBox* q = question()) q->button(QMessageBox::No)->click();
             if (auto* f = qobject_cast<QFileDialog*>(fileDialog())) f->reject();
         }},
        {"dialog answered", [&] { return over == Over::Nothing || overDone; },
         [&] {
             if (over == Over::Question && answer != UiAnswer::No) say("fail: answer not No");
             if (over == Over::FileDialog && fileChosen) say("fail: a file chosen");
             kill(getpid(), SIGTERM);
         }},
    };

    if (endWhileLost) {
        steps.resize(5);
        steps.back().act = [] { kill(getpid(), SIGTERM); };
    }

    size_t at = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [&] {
        if (at >= steps.size()) return;
        if (std::chrono::steady_clock::now() > deadline) {
            say(std::string("fail: timed out waiting for ") + steps[at].name);
            _exit(3);
        }
        if (!steps[at].ready()) return;
        say(steps[at].name);
        steps[at].act();
        ++at;
        deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    });
    timer->start(50);
    const int rc = gui::RunUntilQuit(host);
    say("exit " + std::to_string(rc));
    std::fflush(nullptr);
    _exit(rc);
}

struct Outcome {
    std::string report;
    int status = -1;  // waitpid status
};

Outcome RunCase(sim::SimProcess& sim, Over over, bool endWhileLost = false) {
    Outcome out;
    test::TempDir dir;
    // The box stays up for 8 s; the TNC counts as lost after 10 unanswered
    // polls of 100 ms.
    WriteConfig(dir.path(), sim.SocketPath(),
                "InfSessStatus=1\r\nDlgTimeOut=8\r\nPipeMaxRetry=10\r\nPipeRetrDelay=100\r\n");
    int fds[2];
    if (pipe(fds) != 0) return out;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        RunQvlk(sim, dir.path(), over, endWhileLost, fds[1]);
    }
    close(fds[1]);
    // Read the report until the child ends; a child that hangs is killed.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(200);
    char buf[512];
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        if (std::chrono::steady_clock::now() > end) {
            out.report += "(killed: no end)\n";
            kill(pid, SIGKILL);
            break;
        }
        if (poll(&p, 1, 500) <= 0) continue;
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        out.report.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    waitpid(pid, &out.status, 0);
    return out;
}

// The TNC echoes terminal-mode input at once: the start takes its direct path.
const char kScenario[] =
    "air bitrate=9600 txdelay=10\ntnc N0AAA channels=4 termecho=fast\nstation N0XYZ station\n";

class TncLostUnderDialog : public ::testing::TestWithParam<Over> {};

TEST_P(TncLostUnderDialog, QvlkKeepsRunningReachesHostmodeAgainAndEndsCleanly) {
    sim::SimProcess sim;
    ASSERT_TRUE(sim.Start(kScenario)) << sim.Error();
    const Outcome o = RunCase(sim, GetParam());
    SCOPED_TRACE("steps of the run:\n" + o.report);
    EXPECT_TRUE(Contains(o.report, "box closed under the status dialog\nhostmode again\n"));
    EXPECT_FALSE(Contains(o.report, "fail:"));
    ASSERT_TRUE(WIFEXITED(o.status)) << "ended by signal " << WTERMSIG(o.status);
    EXPECT_EQ(WEXITSTATUS(o.status), 0);
}

// The shutdown sequence then runs inside the dialogs' loops, against a TNC
// that does not answer.
TEST(TncLostUnderDialogEnd, SigtermWhileTheTncIsSilentEndsWithCodeZero) {
    sim::SimProcess sim;
    ASSERT_TRUE(sim.Start(kScenario)) << sim.Error();
    const Outcome o = RunCase(sim, Over::Question, true);
    SCOPED_TRACE("steps of the run:\n" + o.report);
    EXPECT_TRUE(Contains(o.report, "TNC status dialog while the box is open\n"));
    EXPECT_FALSE(Contains(o.report, "fail:"));
    ASSERT_TRUE(WIFEXITED(o.status)) << "ended by signal " << WTERMSIG(o.status);
    EXPECT_EQ(WEXITSTATUS(o.status), 0);
}

std::string CaseName(const ::testing::TestParamInfo<Over>& info) {
    static const char* const kNames[] = {"InformationBox", "QuestionOverTheBox",
                                         "FileDialogOverTheBox"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(E2e, TncLostUnderDialog,
                         ::testing::Values(Over::Nothing, Over::Question, Over::FileDialog),
                         CaseName);

}  // namespace
}  // namespace qv
