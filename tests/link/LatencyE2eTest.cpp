// A TNC behind a network serial server: the link reaches tncsim through a
// relay on a tcp port that holds every byte for half the round trip in each
// direction. The start must reach hostmode (extended too), the polls must go
// on without a lost sync, at 300 ms and 1 s, and with a TNC that echoes its
// terminal mode a byte per 100 ms.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/RBuf.h"
#include "core/StatusMsg.h"
#include "link/FrameReceiver.h"
#include "link/LinkHooks.h"
#include "link/LinkReset.h"
#include "link/TncInit.h"
#include "link/TncPort.h"
#include "link/TxQueue.h"
#include "link/V24Thread.h"
#include "simharness/SimProcess.h"
#include "support/Fakes.h"
#include "support/LoopbackListen.h"
#include "support/MainLoop.h"

namespace qv::test {
namespace {

using Clock = std::chrono::steady_clock;

// One tcp client to one Unix socket, each chunk delivered half the round
// trip after it was read.
class DelayRelay {
  public:
    // The halving is integer division: 300 gives 150 ms each way, 1000 gives 500. When the listen
    // fails no thread is started, and the test notices by finding the port still 0.
    DelayRelay(const std::string& target, int roundTripMs)
        : target_(target), oneWay_(roundTripMs / 2) {
        listen_ = test::ListenOnLoopback(1, port_);
        if (listen_ < 0) return;
        thread_ = std::thread([this] { Run(); });
    }
    // The join comes before the closes, so the thread never polls or reads a descriptor that is
    // already closed. It sees the flag soon, as its waits last 20 ms in Accept and 5 ms in Run.
    // Chunks not yet due are dropped.
    ~DelayRelay() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        for (int fd : {listen_, fds_[0], fds_[1]})
            if (fd >= 0) close(fd);
    }
    std::string Name() const { return "tcp:127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }

  private:
    struct Chunk {
        Clock::time_point due;
        std::string bytes;
    };
    // Waits at most 20 ms for a client, so that Run can look at stop_ between two tries. The Unix
    // socket is connected only after a tcp client has come in, so tncsim sees no connection before
    // the link opens its own.
    bool Accept() {
        pollfd p{listen_, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) return false;
        fds_[0] = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
        fds_[1] = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un u{};
        u.sun_family = AF_UNIX;
        // The copy leaves out the last byte of sun_path, which u{} has set to zero, so the path
        // stays terminated. A longer path would be cut.
        target_.copy(u.sun_path, sizeof u.sun_path - 1);
        return fds_[0] >= 0 && connect(fds_[1], reinterpret_cast<sockaddr*>(&u), sizeof u) == 0;
    }
    // One thread serves both directions, so the queues need no lock. End of file or an error on
    // either socket ends it, and the descriptors then stay open until the destructor closes them.
    void Run() {
        while (!stop_ && !Accept()) {
        }
        std::deque<Chunk> queue[2];  // [0]: towards the TNC, [1]: towards the link
        char buf[4096];
        while (!stop_) {
            pollfd p[2] = {{fds_[0], POLLIN, 0}, {fds_[1], POLLIN, 0}};
            // New bytes wake the poll, but a queued chunk falling due does not. The 5 ms limit is
            // what gets it sent, so a chunk leaves a few milliseconds late at worst while the
            // thread gets its turn.
            if (poll(p, 2, 5) < 0) break;
            for (int side = 0; side < 2; ++side) {
                // A hangup is read as well: once the remaining bytes are taken, read returns 0 and
                // the thread ends instead of spinning on the event.
                if (!(p[side].revents & (POLLIN | POLLHUP))) continue;
                const ssize_t n = read(fds_[side], buf, sizeof buf);
                if (n <= 0) return;
                // The delay is constant and the clock steady, so due times never go down within a
                // queue and looking at its front is enough. With a 300 ms round trip, a chunk read
                // at 0 ms is due at 150, and an answer read at 160 is due at 310.
                queue[side].push_back(
                    {Clock::now() + std::chrono::milliseconds(oneWay_), std::string(buf, n)});
            }
            for (int side = 0; side < 2; ++side)
                while (!queue[side].empty() && queue[side].front().due <= Clock::now()) {
                    const std::string& b = queue[side].front().bytes;
                    // What was read from one socket goes out on the other: side 0 writes to
                    // fds_[1], side 1 to fds_[0]. A short write ends the relay, since going on
                    // would leave a gap in the stream.
                    if (write(fds_[1 - side], b.data(), b.size()) != ssize_t(b.size())) return;
                    queue[side].pop_front();
                }
        }
    }

    std::string target_;
    int oneWay_;
    int listen_ = -1;
    int fds_[2] = {-1, -1};
    int port_ = 0;
    // Set by the destructor while the thread runs, hence atomic. The other members are set before
    // the thread starts, or by the thread itself and read again after the join.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// The name becomes part of the gtest name, so it may hold only letters, digits and underscores and
// must be unique in the suite.
struct Case {
    const char* name;
    int roundTripMs;
    bool slowEcho;
    bool extended;
};

class LinkLatency : public ::testing::TestWithParam<Case> {
  protected:
    // The system clock is put in because the relay holds bytes in real time.
    void SetUp() override {
        TheEnv().clock = &SystemClock();
        test::ResetLinkEngine();
        Cfg().SoundEnabled = 0;
        // The mutex lets the observer run on another thread than the test's. Only the exact text
        // counts.
        SetStatusMsgObserver([this](std::string_view t, int) {
            std::lock_guard<std::mutex> g(statusMutex);
            if (t == "TNC noSync") ++noSync;
        });
        loop.Reset();
    }
    // The link is stopped before the observer goes, as the observer writes into this fixture. A
    // test that ran to its end has stopped the link already, so a second stop must succeed too.
    void TearDown() override {
        EXPECT_TRUE(loop.StopTnc());
        SetStatusMsgObserver({});
    }

    FakeEnv env;
    sim::SimProcess sim;
    MainLoop loop{env.bus};
    std::mutex statusMutex;
    int noSync = 0;
};

TEST_P(LinkLatency, ReachesHostmodeAndPollsThroughTheDelay) {
    const Case& c = GetParam();
    ASSERT_TRUE(sim.Start(std::string("air bitrate=fast\ntnc N0AAA termecho=") +
                          (c.slowEcho ? "real" : "fast") + "\nstation N0CHT chat\n"))
        << sim.Error();
    // Built after the simulator, whose socket path it needs, and local to the test body, so it is
    // gone before TearDown runs.
    DelayRelay relay(sim.SocketPath(), c.roundTripMs);
    ASSERT_NE(relay.port(), 0);
    Cfg().SerPortNr = 0;
    Cfg().TncPipeName = relay.Name();
    Cfg().XHostMode = c.extended;
    const auto start = Clock::now();
    ASSERT_TRUE(ReopenTnc());
    QueueTncProcedure(QkHostmodeOn);
    loop.ShowStatusDialog();
    const bool ready = loop.RunUntil([] { return Channels().flags.HostmodeReady != 0; }, 60000);
    // A timeout prints the dialog steps and the TNC's transcript before the assert ends the test,
    // to show how far the start came.
    if (!ready) {
        std::string steps;
        for (int st : loop.steps) steps += std::to_string(st) + " ";
        fprintf(stderr, "steps %s\n", steps.c_str());
        for (auto& f : sim.Transcript("N0AAA"))
            fprintf(stderr, "%d ch%d %s\n", f.hostmode, f.channel,
                    sim::SimProcess::Quote(f.body).c_str());
    }
    ASSERT_TRUE(ready);
    RecordProperty("seconds_to_hostmode",
                   std::to_string(std::chrono::duration<double>(Clock::now() - start).count()));
    // Checked both ways: an extended start must not fall back to normal polling, and a normal one
    // must not switch to extended.
    EXPECT_EQ(Channels().flags.XHostActive.load(), c.extended ? 1 : 0);

    // Polling carries a connect and the station's greeting through.
    ASSERT_TRUE(sim.StationConnect("N0CHT", "N0AAA").ok);
    ASSERT_TRUE(
        loop.RunUntil([this] { return loop.Shown(1, 2, "(1) CONNECTED to N0CHT"); }, 30000));
    ASSERT_TRUE(loop.RunUntil([this] { return loop.Shown(1, 0, ""); }, 30000));
    EXPECT_TRUE(Channels().flags.InHostmode != 0);
    // While the relay is still there: the polls queued meanwhile go first.
    EXPECT_TRUE(loop.StopTnc(30000));
    std::lock_guard<std::mutex> g(statusMutex);
    // The count runs from SetUp on, so a sync lost during the start fails the test just as one
    // lost while polling.
    EXPECT_EQ(noSync, 0);
}

// The slow echo is paired with the longest delay, and extended polling runs at both delays.
INSTANTIATE_TEST_SUITE_P(E2e, LinkLatency,
                         ::testing::Values(Case{"RoundTrip300ms", 300, false, false},
                                           Case{"RoundTrip300msExtended", 300, false, true},
                                           Case{"RoundTrip1sExtended", 1000, false, true},
                                           Case{"RoundTrip1sSlowEcho", 1000, true, false}),
                         [](const ::testing::TestParamInfo<Case>& i) {
                             return std::string(i.param.name);
                         });

}  // namespace
}  // namespace qv::test
