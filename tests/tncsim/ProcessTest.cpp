// The tncsim program as a terminal meets it: a scripted client brings it into
// hostmode over its socket and over its pseudo-terminal, connects to the
// mailbox, reads a message list and polls in normal and extended mode; two
// TNCs of one process talk to each other; a day-long scenario runs in fast
// mode; an idle simulator uses no CPU.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include "HostDriver.h"
#include "HostWire.h"
#include "simharness/SimProcess.h"

// Runs the simulator as a separate process and judges it from outside, by its frames, control
// answers, exit code and printed output. Most tests keep one order: start a SimProcess with
// scenario text, open a Wire to its socket or pseudo-terminal, bring that wire into hostmode, and
// only then exchange frames. An Answer compares channel, code and body at once. Apart from the
// --fast run, time is real here, so the tests sleep or poll with a limit instead of moving a
// clock.
extern char** environ;

namespace tncsim::test {
namespace {

using qv::sim::SimOptions;
using qv::sim::SimProcess;

// Shared by the socket and pseudo-terminal tests. It needs a wire already in hostmode and a
// freshly started simulator, since it expects exact monitor headers. The monitor is switched on
// before the connect; otherwise the SABM and UA checked below would not be queued.
void MailboxSession(Wire& w) {
    EXPECT_EQ(w.Cmd(0, "I N0AAA"), (Answer{0, 0, ""}));
    EXPECT_EQ(w.Cmd(0, "m usic"), (Answer{0, 0, ""}));
    EXPECT_EQ(w.Cmd(1, "C N0BBS"), (Answer{1, 0, ""}));
    // The last figure is the link state: 1 while the link is still being set up, 0 once it is
    // gone.
    EXPECT_EQ(w.Cmd(1, "L"), (Answer{1, 1, "0 0 0 0 1 1"}));
    Answer st;
    // Waits at most 50 x 100 ms = 5 s. Each poll takes a message off the queue, so the loop has to
    // stop at the status message (code 3) and leave the greeting for PollText.
    for (int i = 0; i < 50 && st.code != 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        st = w.Cmd(1, "G");
    }
    EXPECT_EQ(st, (Answer{1, 3, "(1) CONNECTED to N0BBS"}));
    std::string hello = w.PollText(1, 10);
    EXPECT_NE(hello.find("Login: 12.03.97 14:55"), std::string::npos) << hello;
    // Extended poll names the monitor (01) while headers wait there.
    Answer x = w.Cmd(255, "G");
    EXPECT_EQ(x.code, 1);
    // Channels are listed as number plus one, so channel 0 appears as 01. A search is used because
    // channel 1 may be listed too.
    EXPECT_NE(x.body.find('\x01'), std::string::npos);
    Answer m = w.Cmd(0, "G");
    // The headers come in the order of the link setup. Code 4 is a header alone, code 5 a header
    // with text to follow, and the next poll brings that text as code 6.
    EXPECT_EQ(m, (Answer{0, 4, "fm N0AAA to N0BBS ctl SABM+"}));
    EXPECT_EQ(w.Cmd(0, "G"), (Answer{0, 4, "fm N0BBS to N0AAA ctl UA-"}));
    EXPECT_EQ(w.Cmd(0, "G"), (Answer{0, 5, "fm N0BBS to N0AAA ctl I00^ pid F0"}));
    EXPECT_EQ(w.Cmd(0, "G").code, 6);

    EXPECT_EQ(w.Frame(1, false, "L\r"), (Answer{1, 0, ""}));
    std::string list = w.PollText(1, 20);
    EXPECT_NE(list.find("    1 N0AAA    N0XYZ    12.03.97 14:55     98 Welcome to the simulator\r"),
              std::string::npos)
        << list;
    EXPECT_EQ(w.Cmd(1, "D"), (Answer{1, 0, ""}));
}

// The fixed clock makes the dates in greeting and list predictable. The default echo works at
// about ten characters a second, so termecho=fast keeps the way into hostmode short.
const char kScenario[] =
    "air bitrate=9600 txdelay=20\nclock 1997-03-12 14:55:00\ntnc N0AAA termecho=fast\n"
    "station N0BBS mailbox\n";

TEST(Process, MailboxOverTheSocket) {
    SimProcess sim;
    ASSERT_TRUE(sim.Start(kScenario)) << sim.Error();
    Wire w(Wire::Unix(sim.SocketPath()));
    BringIntoHostmode(w);
    MailboxSession(w);
    // The transcript holds every frame the client sent, with its time.
    auto t = sim.Transcript("N0AAA");
    // Guards the indexing below. Entry 1 was still typed in terminal mode, entry 2 is the first
    // hostmode probe.
    ASSERT_GE(t.size(), 4u);
    EXPECT_FALSE(t[1].hostmode);
    EXPECT_EQ(t[2].body, "jhost");
    EXPECT_TRUE(sim.WaitSent("N0AAA", "C N0BBS", 1000));
    EXPECT_FALSE(sim.WaitSent("N0AAA", "never sent", 100));
}

TEST(Process, MailboxOverThePseudoTerminal) {
    SimOptions o;
    o.pty = true;
    SimProcess sim;
    ASSERT_TRUE(sim.Start(kScenario, o)) << sim.Error();
    ASSERT_FALSE(sim.PtyPath().empty());
    Wire w(Wire::Serial(sim.PtyPath()));
    BringIntoHostmode(w);
    MailboxSession(w);
    auto r = sim.Command("pty N0AAA");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.text, "speed 9600 bits 8 parity none stop 1 raw\n");
}

TEST(Process, TwoTncsOfOneProcessTalk) {
    SimProcess sim;
    ASSERT_TRUE(sim.Start(
        "air bitrate=9600 txdelay=20\ntnc N0AAA termecho=fast\ntnc N0BBB termecho=fast\n"))
        << sim.Error();
    // Each TNC has its own socket, numbered in the order of the tnc lines: 0 is N0AAA, 1 is N0BBB.
    Wire a(Wire::Unix(sim.SocketPath(0))), b(Wire::Unix(sim.SocketPath(1)));
    BringIntoHostmode(a);
    BringIntoHostmode(b);
    ASSERT_EQ(a.Cmd(1, "C N0BBB"), (Answer{1, 0, ""}));
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_EQ(a.Cmd(1, "G"), (Answer{1, 3, "(1) CONNECTED to N0BBB"}));
    // N0BBB never asked for a link; the incoming call takes its channel 1 and queues a status
    // message there.
    EXPECT_EQ(b.Cmd(1, "G"), (Answer{1, 3, "(1) CONNECTED to N0AAA"}));
    EXPECT_EQ(a.Frame(1, false, "Hello B\r"), (Answer{1, 0, ""}));
    Answer got;
    for (int i = 0; i < 30 && got.code != 7; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        got = b.Cmd(1, "G");
    }
    EXPECT_EQ(got, (Answer{1, 7, "Hello B\r"}));
}

TEST(Process, ASecondTerminalIsNeverAnsweredAndTheFirstKeepsItsTnc) {
    SimProcess sim;
    ASSERT_TRUE(sim.Start(kScenario)) << sim.Error();
    Wire first(Wire::Unix(sim.SocketPath()));
    BringIntoHostmode(first);
    {
        Wire second(Wire::Unix(sim.SocketPath()));
        // Taken, as tfkiss takes it, and never answered: neither its typing nor its frames.
        second.Write("\x1bI\r");
        // The explicit length 8 is needed because the frame starts with a zero byte. It reads:
        // channel 0, code 1 for a command, 4 for a length of 5 less one, then the five letters of
        // jhost.
        second.Write(std::string("\x00\x01\x04jhost", 8));
        EXPECT_EQ(second.ReadFor(500), "");
        EXPECT_TRUE(second.PeerOpen());
    }
    // The second terminal has been closed by the end of its block, and that must not disturb the
    // first one either.
    EXPECT_EQ(first.Cmd(0, "I"), (Answer{0, 1, "N0AAA"}));
}

TEST(Process, ControlDrivesStationsIntoTheTerminal) {
    SimProcess sim;
    ASSERT_TRUE(sim.Start("air bitrate=fast\ntnc N0AAA termecho=fast\nstation N0CHT chat\n"))
        << sim.Error();
    Wire w(Wire::Unix(sim.SocketPath()));
    BringIntoHostmode(w);
    ASSERT_TRUE(sim.StationConnect("N0CHT", "N0AAA").ok);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(w.Cmd(1, "G"), (Answer{1, 3, "(1) CONNECTED to N0CHT"}));
    EXPECT_EQ(w.Cmd(1, "G").code, 7);  // the chat station's greeting
    ASSERT_TRUE(sim.StationSend("N0CHT", "//INFO").ok);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // StationSend got no line end; the station adds the CR. The greeting had to be polled first,
    // or it would be read here instead.
    EXPECT_EQ(w.Cmd(1, "G"), (Answer{1, 7, "//INFO\r"}));
    w.Frame(1, false, "name?\r");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_NE(sim.Received("N0CHT").find("name?\r"), std::string::npos);
    ASSERT_TRUE(sim.InjectMonitor("N0AAA", 4, "fm N0X to N0Y ctl RR1v").ok);
    EXPECT_EQ(w.Cmd(0, "G"), (Answer{0, 4, "fm N0X to N0Y ctl RR1v"}));
    ASSERT_TRUE(sim.StopAnswering("N0AAA").ok);
    // Code -1 stands for no answer at all. Answering is switched on again right after.
    EXPECT_EQ(w.Cmd(0, "jhost").code, -1);
    ASSERT_TRUE(sim.StopAnswering("N0AAA", false).ok);
    ASSERT_TRUE(sim.StationDisconnect("N0CHT").ok);
}

// The stream is closed when the function returns, so the file is complete before the simulator
// opens it. Within each hour the order counts: a send needs the link made at minute 1, and the 73
// makes the chat station hang up, so that the next hour's connect finds no link in its way.
std::string ScenarioFile(const std::string& dir) {
    std::string path = dir + "/day.scn";
    std::ofstream f(path);
    f << "air bitrate=1200\ntnc N0AAA\nstation N0BBS mailbox\nstation N0CHT chat\nstation N0XYZ "
         "station\n"
         "every 10m N0BBS ui MAILS \"Mails for: N0AAA\"\n"
         "every 1h from=1m N0XYZ connect N0CHT\n"
         "every 1h from=2m N0XYZ send \"hello, how is the wx?\"\n"
         "every 1h from=5m N0XYZ send \"73\"\n"
         "expect 23:59:00 received N0XYZ \"The weather here is fine\"\n"
         "end 24h\n";
    return path;
}

// Returns the exit code, or -1 if no pipe could be made or the child did not exit normally. Only
// standard output is collected in out. QV_BIN_DIR has to be set.
int RunTncsim(const std::vector<std::string>& args, std::string& out) {
    std::string exe = std::string(std::getenv("QV_BIN_DIR")) + "/tncsim";
    int p[2];
    if (pipe(p) != 0) return -1;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, p[1], 1);
    std::vector<std::string> all = {exe};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers refer to the strings in all, which must not change from here until the spawn.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    posix_spawn(&pid, exe.c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    // The parent has to give up its write end, or the read loop would never see the end of the
    // output. Reading to that end before waitpid also keeps a child with much output from blocking
    // on a full pipe.
    close(p[1]);
    char b[4096];
    for (ssize_t n; (n = read(p[0], b, sizeof b)) > 0;) out.append(b, static_cast<size_t>(n));
    close(p[0]);
    int st = 0;
    waitpid(pid, &st, 0);
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

TEST(Process, DayLongScenarioInFastModeReportsItsExpectations) {
    SimProcess holder;  // only for its temporary directory
    std::string out;
    int rc = RunTncsim(
        {"--fast", "--run", "--socket", holder.Dir() + "/day.sock", ScenarioFile(holder.Dir())},
        out);
    EXPECT_EQ(rc, 0) << out;
    // 24 h x 3600 s x 1000 = 86400000 ms.
    EXPECT_NE(out.find("1 expectations, 0 failed, simulated 86400000 ms"), std::string::npos)
        << out;
}

// Sums user and system time, fields 14 and 15 of the Linux stat line. The process must still
// exist.
long CpuTicks(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string s((std::istreambuf_iterator<char>(f)), {});
    // The program name stands in parentheses and may hold spaces or a parenthesis itself, so
    // counting starts behind the last one. In "7 (a b) S 1" that is index 6, and 6 + 2 leads to
    // "S", which is field 3.
    size_t close = s.rfind(')');
    std::istringstream in(s.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && in >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) stime = std::stol(field);
    }
    return utime + stime;
}

TEST(Process, IdleSimulatorUsesNoCpu) {
    SimProcess sim;
    ASSERT_TRUE(sim.Start("tnc N0AAA termecho=fast\nstation N0BBS mailbox\n")) << sim.Error();
    Wire w(Wire::Unix(sim.SocketPath()));
    BringIntoHostmode(w);
    pid_t child = sim.Pid();
    ASSERT_GT(child, 0);
    // Measured after hostmode is reached, so that the work of starting up does not count.
    long before = CpuTicks(child);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    long after = CpuTicks(child);
    EXPECT_LE(after - before, 1) << "ticks of CPU while idle for two seconds";
}

}  // namespace
}  // namespace tncsim::test

namespace tncsim::test {
namespace {

TEST(Process, ASocketInUseIsNotTakenOver) {
    qv::sim::SimProcess first;
    ASSERT_TRUE(first.Start("tnc N0AAA\n")) << first.Error();
    std::string out;
    std::string exe = std::string(std::getenv("QV_BIN_DIR")) + "/tncsim";
    // popen passes on standard output only; 2>&1 brings the error message into the same pipe.
    std::string cmd = exe + " --socket " + first.SocketPath() + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char b[512];
    while (fgets(b, sizeof b, p)) out += b;
    int rc = pclose(p);
    // Any failure gives a nonzero status, so the message is checked as well to make sure it was
    // the socket.
    EXPECT_NE(rc, 0);
    EXPECT_NE(out.find("is in use by another program"), std::string::npos) << out;
    // The first simulator still answers.
    EXPECT_TRUE(first.Command("time").ok);
}

TEST(Process, ABrokenScenarioIsReportedWithItsLine) {
    qv::sim::SimProcess sim;
    EXPECT_FALSE(sim.Start("tnc N0AAA\nstation N0BBS teapot\n"));
    // Lines count from 1, and the message has to reach the caller through Error().
    EXPECT_NE(sim.Error().find("line 2: unknown station kind teapot"), std::string::npos)
        << sim.Error();
}

}  // namespace
}  // namespace tncsim::test
