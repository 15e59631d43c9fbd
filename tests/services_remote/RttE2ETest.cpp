// Two QVLK on one air of the virtual TNC: this program runs one (N0AAA),
// a child process the other (N0BBB, its own working folder and TNC). The
// operator of N0AAA connects N0BBB and types //RTT; N0BBB asks back with an
// echo command, N0AAA's remote server echoes the stamp, and N0BBB answers
// with the measured round trip.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QApplication>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/StartUp.h"
#include "core/ChannelTable.h"
#include "e2e_gui/E2eSetup.h"
#include "e2e_gui/RunningQvlk.h"
#include "gui/ControlWindow.h"
#include "gui/EngineOps.h"
#include "gui/GuiDriver.h"
#include "gui/GuiStartup.h"
#include "gui/QuitHost.h"
#include "gui/SessionWindow.h"
#include "simharness/SimProcess.h"
#include "support/Fakes.h"

extern char** environ;

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::WaitFor;

// The built QVLK in a working folder of its own; SIGTERM (the automatic
// shutdown) when the object goes, SIGKILL if it does not end.
class ChildQvlk {
  public:
    explicit ChildQvlk(const std::string& dir) : log_(dir + "/qvlk.out") {
        std::string exe = std::string(std::getenv("QV_BIN_DIR")) + "/QVLK";
        std::string arg = "/N001";
        char* argv[] = {exe.data(), arg.data(), nullptr};
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addchdir_np(&fa, dir.c_str());
        posix_spawn_file_actions_addopen(&fa, 1, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&fa, 1, 2);
        if (posix_spawn(&pid_, exe.c_str(), &fa, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
    }
    ~ChildQvlk() { Stop(); }
    bool Running() { return pid_ > 0 && waitpid(pid_, &status_, WNOHANG) == 0; }
    // Exit code, or -1 when it had to be killed.
    int Stop() {
        if (pid_ <= 0) return code_;
        kill(pid_, SIGTERM);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (waitpid(pid_, &status_, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status_, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        pid_ = -1;
        code_ = WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
        return code_;
    }
    std::string Output() const { return test::ReadFile(log_); }

  private:
    std::string log_;
    pid_t pid_ = -1;
    int status_ = 0;
    int code_ = -1;
};

std::string Calls(const std::string& call) {
    std::string s = "MyClMon=" + call + "\r\n";
    for (int ch = 1; ch <= 4; ++ch) s += "MyClS" + std::to_string(ch) + "=" + call + "\r\n";
    return s;
}

// A line the operator types on channel 1 (Esc first for the command line).
void Type(gui::SessionWindow* s, const QString& line, bool command) {
    if (command) {
        test::TypeIntoNextDialog(line);
        QTest::keyClick(s->Pane(), Qt::Key_Escape);
    } else {
        test::TypeIntoNextDialog(line.mid(1));
        QTest::keyClicks(s->Pane(), line.left(1));
    }
}

TEST(RemoteRttE2E, RoundTripBetweenTwoTerminalsOnOneAir) {
    sim::SimProcess sim;
    ASSERT_TRUE(
        sim.Start("air bitrate=9600 txdelay=10\ntnc N0AAA channels=4 termecho=fast\n"
                  "tnc N0BBB channels=4 termecho=fast\n"))
        << sim.Error();
    test::TempDir a, b;
    WriteConfig(b.path(), sim.SocketPath(1), Calls("N0BBB"));
    ChildQvlk other(b.path());
    ASSERT_TRUE(other.Running()) << other.Output();
    // The second terminal is in hostmode once its start file came.
    ASSERT_TRUE(sim.WaitSent("N0BBB", "M IUSC", 20000)) << other.Output();

    WriteConfig(a.path(), sim.SocketPath(0), Calls("N0AAA"));
    {
        test::RunningQvlk qvlk(a.path());
        ASSERT_TRUE(qvlk.Start());
        gui::GuiStartupHost& host = qvlk.Host();
        gui::SessionWindow* s1 = host.Session(1);
        ASSERT_NE(s1, nullptr);
        s1->show();
        Type(s1, QStringLiteral("C N0BBB"), true);
        ASSERT_TRUE(WaitFor(
            [] { return Channels().slot[1].link.LinkState > 1 && gui::ChannelAcceptsInput(1); },
            20000))
            << BufferText(1);
        const int64_t since = sim.Transcript("N0AAA").back().ms;

        Type(s1, QStringLiteral("//RTT"), false);
        ASSERT_TRUE(WaitFor([] { return Contains(BufferText(1), " sec"); }, 20000))
            << BufferText(1) << other.Output();
        const std::string text = BufferText(1);
        // N0BBB measured the way N0BBB -> N0AAA -> N0BBB.
        const size_t at = text.find("N0BBB => N0AAA => N0BBB: ");
        ASSERT_NE(at, std::string::npos) << text;
        EXPECT_TRUE(Contains(text, "Round-trip time:")) << text;
        const double secs = std::atof(text.c_str() + at + 25);
        EXPECT_GE(secs, 0.0);
        EXPECT_LT(secs, 20.0);
        // The stamp came back from this terminal's remote server, not from the operator.
        std::string echoed;
        for (const sim::SentFrame& f : sim.Transcript("N0AAA"))
            if (f.ms >= since && f.channel == 1 && !f.command) echoed += f.body;
        EXPECT_TRUE(Contains(echoed, "//RTT\r")) << echoed;
        EXPECT_TRUE(Contains(echoed, "//RTT $")) << echoed;
        std::string asked;
        for (const sim::SentFrame& f : sim.Transcript("N0BBB"))
            if (f.ms >= since && !f.command) asked += f.body;
        EXPECT_TRUE(Contains(asked, "//E //RTT $")) << asked;
        std::printf("N0AAA shows: %s\n", text.substr(text.rfind("Round-trip")).c_str());

        qvlk.Quit();
    }
    EXPECT_EQ(other.Stop(), 0) << other.Output();
}

}  // namespace
}  // namespace qv
