// The README's run command stopped as a user stops it: every way ends QVLK
// first with its settings and buffers saved and hostmode left, then the
// virtual TNC and the X server, leaving no process and no file in /tmp.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "simharness/SimProcess.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// From the signal to the end of the script.
constexpr auto kStopBound = std::chrono::seconds(10);

enum class Stop { CtrlC, TermPid, IntPid };
// Silent: it stopped answering just before the stop. SilentNoticed: long
// enough before it for QVLK to lose the sync and resynchronise.
enum class TncState { Alive, Silent, SilentNoticed, Killed };

struct Case {
    const char* name;
    bool xvfb;  // no display: the script starts its own X server
    Stop stop;
    TncState tnc;
};

std::string ReadAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

pid_t PidAfter(const std::string& text, const std::string& label) {
    std::smatch m;
    if (!std::regex_search(text, m, std::regex(label + R"( \(?pid (\d+))"))) return -1;
    return static_cast<pid_t>(std::stol(m[1]));
}

bool Gone(pid_t pid) {
    return pid > 0 && kill(pid, 0) != 0 && errno == ESRCH;
}

class Demo {
  public:
    explicit Demo(bool xvfb) {
        char tmpl[] = "/tmp/qvdemo-XXXXXX";
        dir_ = mkdtemp(tmpl);
        fs::create_directories(dir_ / "rt");
        chmod((dir_ / "rt").c_str(), 0700);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            std::string v = *e;
            for (const char* drop : {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=",
                                     "XDG_RUNTIME_DIR=", "QV_DEMO_"})
                if (v.rfind(drop, 0) == 0) v.clear();
            if (!v.empty()) env.push_back(v);
        }
        if (!xvfb) env.push_back("QT_QPA_PLATFORM=offscreen");
        env.push_back("XDG_RUNTIME_DIR=" + (dir_ / "rt").string());
        env.push_back("QV_DEMO_DIR=" + (dir_ / "run").string());
        std::vector<char*> envp;
        for (auto& v : env) envp.push_back(v.data());
        envp.push_back(nullptr);

        const std::string script = std::string(std::getenv("QV_SOURCE_DIR")) + "/scripts/demo.sh";
        const std::string bin = std::getenv("QV_BIN_DIR");
        const std::string out = (dir_ / "out").string();
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&fa, 1, 2);
        posix_spawnattr_t at;
        posix_spawnattr_init(&at);
        // A process group of its own, as a terminal's foreground job has, and
        // the signals as a shell leaves them.
        sigset_t def, none;
        sigemptyset(&def);
        for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&def, s);
        sigemptyset(&none);
        posix_spawnattr_setsigdefault(&at, &def);
        posix_spawnattr_setsigmask(&at, &none);
        posix_spawnattr_setpgroup(&at, 0);
        posix_spawnattr_setflags(
            &at, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
        std::vector<std::string> argv = {"/bin/bash", script, bin};
        std::vector<char*> av;
        for (auto& a : argv) av.push_back(a.data());
        av.push_back(nullptr);
        if (posix_spawn(&pid_, av[0], &fa, &at, av.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
        posix_spawnattr_destroy(&at);
    }
    ~Demo() {
        if (pid_ > 0 && !Ended()) {
            // The script ends what it started, in its order; its children run
            // in sessions of their own and would outlive a killed script.
            kill(pid_, SIGTERM);
            const auto until = Clock::now() + std::chrono::seconds(30);
            while (!Ended() && Clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (pid_ > 0 && !Ended()) {
            const std::string o = Output();
            for (pid_t p :
                 {PidAfter(o, "QVLK runs"), PidAfter(o, "virtual TNC"), PidAfter(o, "Xvfb,")})
                if (p > 0) kill(p, SIGKILL);
            kill(-pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Waits until QVLK has sent the start file in hostmode.
    bool WaitHostmode(qv::sim::SimProcess& ctl) {
        const auto until = Clock::now() + std::chrono::seconds(30);
        while (Clock::now() < until && !ctl.Attach((dir_ / "rt/qvlk/QVDEMOCTL").string()))
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!ctl.WaitSent("N0AAA", "M IUSC", 30000)) return false;
        const std::string o = Output();
        qvlk = PidAfter(o, "QVLK runs");
        sim = PidAfter(o, "virtual TNC");
        xvfb = PidAfter(o, "Xvfb,");
        return qvlk > 0 && sim > 0;
    }
    bool Ended(int* status = nullptr) {
        int st = 0;
        if (done_) {
            if (status) *status = status_;
            return true;
        }
        if (waitpid(pid_, &st, WNOHANG) != pid_) return false;
        done_ = true;
        status_ = st;
        if (status) *status = st;
        return true;
    }
    std::string Output() const { return ReadAll(dir_ / "out"); }
    fs::path Run() const { return dir_ / "run"; }
    pid_t Pid() const { return pid_; }

    pid_t qvlk = -1, sim = -1, xvfb = -1;

  private:
    fs::path dir_;
    pid_t pid_ = -1;
    bool done_ = false;
    int status_ = 0;
};

class DemoLifecycle : public testing::TestWithParam<Case> {};

TEST_P(DemoLifecycle, EndsInOrderWithEverythingSaved) {
    const Case c = GetParam();
    Demo demo(c.xvfb);
    ASSERT_GT(demo.Pid(), 0);
    qv::sim::SimProcess ctl;
    ASSERT_TRUE(demo.WaitHostmode(ctl)) << demo.Output();
    if (c.xvfb) {
        EXPECT_GT(demo.xvfb, 0);
        EXPECT_NE(demo.Output().find("invisible X display"), std::string::npos);
        EXPECT_NE(demo.Output().find("Screenshot"), std::string::npos);
    }
    // Something on the monitor, so that its buffer has to be saved.
    ASSERT_TRUE(ctl.InjectUi("N0XYZ", "CQ", "monitor text of the lifecycle test").ok);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));

    if (c.tnc == TncState::Silent || c.tnc == TncState::SilentNoticed) {
        ASSERT_TRUE(ctl.StopAnswering("N0AAA").ok);
    }
    if (c.tnc == TncState::SilentNoticed) std::this_thread::sleep_for(std::chrono::seconds(6));
    if (c.tnc == TncState::Killed) {
        ctl.Stop();
        kill(demo.sim, SIGKILL);
    }
    if (c.tnc != TncState::Alive) std::this_thread::sleep_for(std::chrono::seconds(1));

    // The frame that leaves hostmode is awaited before the stop, so that it
    // is seen however soon the simulator ends after it. A silent TNC is sent
    // it as well: it may only have stopped answering.
    std::future<bool> hostmodeOff;
    if (c.tnc != TncState::Killed)
        hostmodeOff =
            std::async(std::launch::async, [&] { return ctl.WaitSent("N0AAA", "JHOST 0", 20000); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    const auto t0 = Clock::now();
    switch (c.stop) {
        case Stop::CtrlC:
            kill(-demo.Pid(), SIGINT);
            break;
        case Stop::TermPid:
            kill(demo.Pid(), SIGTERM);
            break;
        case Stop::IntPid:
            kill(demo.Pid(), SIGINT);
            break;
    }
    int status = 0;
    while (!demo.Ended(&status) && Clock::now() - t0 < kStopBound + std::chrono::seconds(20))
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto took = Clock::now() - t0;
    ASSERT_TRUE(demo.Ended()) << demo.Output();
    EXPECT_LE(took, kStopBound)
        << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
    EXPECT_TRUE(WIFEXITED(status)) << status;
    if (hostmodeOff.valid()) {
        EXPECT_TRUE(hostmodeOff.get()) << "JHOST 0 never reached the TNC";
    }

    const std::string ini = ReadAll(demo.Run() / "QVLK.INI");
    EXPECT_NE(ini.find("CtrlPosX="), std::string::npos) << "settings not written";
    EXPECT_TRUE(fs::exists(demo.Run() / "SESSION0.SAV")) << "monitor buffer not saved";

    for (pid_t p : {demo.qvlk, demo.sim, demo.xvfb}) {
        if (p > 0) {
            EXPECT_TRUE(Gone(p)) << "process " << p << " still runs";
        }
    }
    if (c.xvfb) {
        std::smatch m;
        const std::string out = demo.Output();
        ASSERT_TRUE(std::regex_search(out, m, std::regex(R"(X display :(\d+))")));
        const std::string n = m[1];
        EXPECT_FALSE(fs::exists("/tmp/.X" + n + "-lock"));
        EXPECT_FALSE(fs::exists("/tmp/.X11-unix/X" + n));
        EXPECT_FALSE(fs::exists(demo.Run() / ".xvfb-display"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stops, DemoLifecycle,
    testing::Values(Case{"CtrlCWithoutDisplay", true, Stop::CtrlC, TncState::Alive},
                    Case{"SigtermToTheScript", false, Stop::TermPid, TncState::Alive},
                    Case{"SigintToTheScript", false, Stop::IntPid, TncState::Alive},
                    Case{"SigtermWhileTheTncIsSilent", false, Stop::TermPid, TncState::Silent},
                    Case{"SigtermWhileResynchronisingWithASilentTnc", false, Stop::TermPid,
                         TncState::SilentNoticed},
                    Case{"SigtermAfterTheTncWentAway", false, Stop::TermPid, TncState::Killed}),
    [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
