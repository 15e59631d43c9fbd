// Two Dire Wolf soundcard modems joined by an audio cable made of files: each
// one's transmit audio goes through ALSA's `file` plugin (over its `null`
// device) into a FIFO that is the other one's stdin. The terminal's TNC is on
// one Dire Wolf's KISS port, a mailbox on the other's: connect, read the list,
// disconnect, with the monitor showing both sides' frames; then the first
// Dire Wolf restarts and the TNC says so and reconnects.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

#include "../tncsim/HostWire.h"
#include "simharness/SimProcess.h"

extern char** environ;

namespace tncsim::test {
namespace {

using qv::sim::SimOptions;
using qv::sim::SimProcess;

std::string FindDirewolf() {
    for (const char* d : {"/usr/bin/", "/usr/local/bin/"}) {
        std::string p = std::string(d) + "direwolf";
        if (access(p.c_str(), X_OK) == 0) return p;
    }
    return "";
}

// A free port below 49152 (Dire Wolf takes no KISS port in the ephemeral range).
int FreeTcpPort() {
    static int next = 20000 + static_cast<int>(getpid() % 20000);
    for (int tries = 0; tries < 1000; ++tries) {
        int port = next++;
        if (next >= 49000) next = 20000;
        int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_ANY);
        bool free = bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        close(fd);
        if (free) return port;
    }
    return 0;
}

bool Listening(int port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    close(fd);
    return ok;
}

// One Dire Wolf: its own call, KISS port, the FIFO it reads and the ALSA device it plays to.
class Direwolf {
  public:
    Direwolf(std::string exe, std::string dir, std::string name, std::string in, std::string out)
        : exe_(std::move(exe)),
          dir_(std::move(dir)),
          name_(std::move(name)),
          in_(std::move(in)),
          out_(std::move(out)),
          port_(FreeTcpPort()) {
        std::ofstream(dir_ + "/" + name_ + ".conf")
            << "ADEVICE stdin " << out_ << "\nARATE 44100\nACHANNELS 1\nCHANNEL 0\nMYCALL "
            << "N0" << name_ << "\nMODEM 1200\nAGWPORT 0\nKISSPORT " << port_ << "\n";
    }
    ~Direwolf() { Stop(); }
    int Port() const { return port_; }
    bool Start() {
        // Opened for reading and writing, so that neither side waits for the other's open.
        int in = open(in_.c_str(), O_RDWR | O_CLOEXEC);
        std::string log = dir_ + "/" + name_ + ".log";
        int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, in, 0);
        posix_spawn_file_actions_adddup2(&fa, out, 1);
        posix_spawn_file_actions_adddup2(&fa, out, 2);
        std::string conf = dir_ + "/" + name_ + ".conf", home = "HOME=" + dir_;
        std::vector<std::string> args = {exe_, "-c", conf, "-t", "0", "-q", "hd", "stdin"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // ALSA reads the cable's devices from $HOME/.asoundrc.
        std::vector<char*> env = {home.data(), nullptr};
        int rc = posix_spawn(&pid_, exe_.c_str(), &fa, nullptr, argv.data(), env.data());
        posix_spawn_file_actions_destroy(&fa);
        close(in);
        close(out);
        if (rc != 0) return false;
        for (int i = 0; i < 100; ++i) {
            if (Listening(port_)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

  private:
    std::string exe_, dir_, name_, in_, out_;
    int port_;
    pid_t pid_ = -1;
};

std::vector<Answer> Monitor(Wire& w) {
    std::vector<Answer> items;
    for (int i = 0; i < 500; ++i) {
        Answer a = w.Cmd(0, "G");
        if (a.code <= 0) break;
        items.push_back(a);
    }
    return items;
}

bool Has(const std::vector<Answer>& items, const std::string& text) {
    for (const auto& a : items)
        if (a.body.find(text) != std::string::npos) return true;
    return false;
}

Answer WaitStatus(Wire& w, int ch, int seconds) {
    for (int i = 0; i < seconds * 10; ++i) {
        Answer a = w.Cmd(ch, "G");
        if (a.code == 3) return a;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return {};
}

// The cable carries sound only while a modem sends, so a receiver never hears the carrier drop
// and would wait for a clear channel for ever: the cable is a wire each way, the modems full
// duplex.
const std::string kCable = "air duplex=full\n";

TEST(DireWolf, MailboxThroughTwoModemsJoinedByAFileCable) {
    const std::string exe = FindDirewolf();
    if (exe.empty()) GTEST_SKIP() << "direwolf is not installed (scripts/bootstrap.sh installs it)";
    char tmpl[] = "/tmp/qv-direwolf-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    ASSERT_EQ(mkfifo((dir + "/ab").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((dir + "/ba").c_str(), 0600), 0);
    std::ofstream(dir + "/.asoundrc")
        << "pcm.toab { type file; slave.pcm \"null\"; file \"" << dir << "/ab\"; format raw; }\n"
        << "pcm.toba { type file; slave.pcm \"null\"; file \"" << dir << "/ba\"; format raw; }\n";
    // Held open on both ends, so that a Dire Wolf opening its output never waits for the other
    // one to start (or restart).
    int holdAb = open((dir + "/ab").c_str(), O_RDWR | O_CLOEXEC);
    int holdBa = open((dir + "/ba").c_str(), O_RDWR | O_CLOEXEC);
    Direwolf dwa(exe, dir, "DWA", dir + "/ba", "toab"), dwb(exe, dir, "DWB", dir + "/ab", "toba");
    ASSERT_TRUE(dwa.Start() && dwb.Start()) << "see " << dir << "/DWA.log, DWB.log";

    SimProcess a, b;
    SimOptions oa, ob;
    oa.extraArgs = {"--kiss", "tcp:127.0.0.1:" + std::to_string(dwa.Port())};
    ob.extraArgs = {"--kiss", "tcp:127.0.0.1:" + std::to_string(dwb.Port())};
    ASSERT_TRUE(b.Start(kCable + "clock 1997-03-12 14:55:00\nstation N0BBS mailbox\n", ob))
        << b.Error();
    ASSERT_TRUE(a.Start(kCable + "tnc N0AAA termecho=fast\n", oa)) << a.Error();
    Wire w(Wire::Unix(a.SocketPath()));
    BringIntoHostmode(w);
    EXPECT_EQ(w.Cmd(0, "m usic"), (Answer{0, 0, ""}));
    EXPECT_EQ(w.Cmd(0, "P 255"), (Answer{0, 0, ""}));  // the modem keys up without waiting
    EXPECT_EQ(w.Cmd(1, "C N0BBS"), (Answer{1, 0, ""}));
    EXPECT_EQ(WaitStatus(w, 1, 30), (Answer{1, 3, "(1) CONNECTED to N0BBS"}));
    std::string hello = w.PollText(1, 30);
    EXPECT_NE(hello.find("Hello N0AAA"), std::string::npos) << hello;
    EXPECT_EQ(w.Frame(1, false, "L\r"), (Answer{1, 0, ""}));
    std::string list = w.PollText(1, 30);
    EXPECT_NE(list.find("Welcome to the simulator"), std::string::npos) << list;
    EXPECT_EQ(w.Cmd(1, "D"), (Answer{1, 0, ""}));
    EXPECT_EQ(WaitStatus(w, 1, 30), (Answer{1, 3, "(1) DISCONNECTED fm N0BBS"}));

    // Our own frames and the mailbox's, heard through the modems.
    std::vector<Answer> mon = Monitor(w);
    EXPECT_TRUE(Has(mon, "fm N0AAA to N0BBS ctl SABM+"));
    EXPECT_TRUE(Has(mon, "fm N0BBS to N0AAA ctl UA-"));
    EXPECT_TRUE(Has(mon, "fm N0BBS to N0AAA ctl I00^ pid F0"));
    EXPECT_TRUE(Has(mon, "fm N0AAA to N0BBS ctl DISC+"));
    qv::sim::SimReply st = a.Command("status");
    EXPECT_NE(st.text.find(" up in "), std::string::npos) << st.text;
    EXPECT_NE(st.text.find(" broken 0 unparsed 0"), std::string::npos) << st.text;

    // Dire Wolf restarts: the TNC says so in the monitor and takes up the port again.
    dwa.Stop();
    ASSERT_TRUE(dwa.Start());
    bool back = false;
    std::vector<Answer> notes;
    for (int i = 0; i < 60 && !back; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        for (const auto& n : Monitor(w)) notes.push_back(n);
        back = Has(notes, " reconnected");
    }
    EXPECT_TRUE(Has(notes, "KISS tcp:127.0.0.1:" + std::to_string(dwa.Port()) + " lost"));
    EXPECT_TRUE(back);
    w.Cmd(1, "C N0BBS");
    EXPECT_EQ(WaitStatus(w, 1, 30), (Answer{1, 3, "(1) CONNECTED to N0BBS"}));
    a.Stop();
    b.Stop();
    dwa.Stop();
    dwb.Stop();
    close(holdAb);
    close(holdBa);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace tncsim::test
