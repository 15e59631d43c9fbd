// Ten busy channels against the line: every link channel of a TNC behind a
// 57 600 bit/s line (7 200 bytes a second towards the terminal) holds an
// endless backlog of received frames. The program's path runs as it does in
// QVLK: V24Thread over the socket transport, the frame receiver with the
// program's hooks, the receive rings, and the main thread as the control
// window drives it (the sleeping 25 ms main timer, the posted notices, the
// windows' data notices into each channel's buffer). For a fixed wall time
// it counts what the windows took per channel against what the line can
// carry, the frames per poll and the general polls a second.
//   argument 0: 1 extended hostmode (XHostMode 1, XHostTimer 8), 0 normal
//   argument 1: payload bytes per frame (up to 256)
//   argument 2: busy channels (1..10, from channel 1); the others have nothing
//   argument 3: 0 the TNC on a socket (the pipe of a hostmode driver), 1 on
//               a serial line (a pseudo-terminal, 57 600 baud set)
// QV_BUSY_SECONDS sets the measured time (default 10).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "PacedTnc.h"
#include "app/Wiring.h"
#include "config/Settings.h"
#include "control/EngineTimerJobs.h"
#include "control/MainTimer.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/MainThread.h"
#include "core/MessageIds.h"
#include "core/RBuf.h"
#include "display/SessionNotice.h"
#include "display/TextBuffer.h"
#include "display/TextBufferView.h"
#include "link/FrameReceiver.h"
#include "link/HostCommands.h"
#include "link/LinkEvents.h"
#include "link/PollCycle.h"
#include "link/TncInit.h"
#include "link/TncPort.h"
#include "link/TxQueue.h"
#include "link/V24Thread.h"
#include "platform/transport/SocketTransport.h"

namespace {

using namespace qv;
using bench::kLineBytesPerSecond;
using bench::kPacedChannels;

// A channel window without pixels: the data notice moves one run from the
// ring into the channel's buffer, as the session window does.
class Window final : public ISessionWindowOps {
  public:
    explicit Window(int channel) : channel_(channel) {}
    bool IsVisible() override { return true; }
    void PopUp() override {}
    void MarkButtonNew() override {}
    void Feed(std::string_view run, int colour) override {
        FeedRun(view_, channel_, ChannelBuffer(channel_), run, colour, FollowPolicy{});
        if (colour == kColRx) received += run.size();
    }
    uint64_t received = 0;

  private:
    int channel_;
    NullTextView view_;
};

int64_t NowMs() {
    return Clock().MonotonicMs();
}

struct Posted {
    WindowId to;
    uint32_t msg;
};

// The main thread's message queue: posts from any thread, sends at once.
class LoopBus final : public IWindowBus {
  public:
    explicit LoopBus(std::array<std::unique_ptr<Window>, kMaxSlots>& windows) : windows_(windows) {}
    void Post(WindowId to, uint32_t msg, MParam mp1, MParam) override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back({to, msg});
            if (msg == WM_READ_RBUF) ++ringFullPosts;
            if (to.role == WinRole::Control && msg == WM_COMMAND && mp1 == kCmdAnswerLogged)
                answeredAt = NowMs();
        }
        cv_.notify_one();
    }
    MParam Send(WindowId to, uint32_t msg, MParam, MParam) override { return Deliver(to, msg); }
    MParam Deliver(WindowId to, uint32_t msg) {
        const bool channelWindow = to.role == WinRole::Session || to.role == WinRole::Monitor;
        if (channelWindow && msg == WM_READ_RBUF && windows_[to.channel])
            return ReadRBufNotice(to.channel, *windows_[to.channel]);
        if (to.role == WinRole::Control && msg == WM_QV_TIMER_WAKE) MainTimerWakeTaken();
        return 0;
    }
    // Waits until something was posted or the time has come.
    std::deque<Posted> Wait(std::chrono::steady_clock::time_point until) {
        std::unique_lock<std::mutex> lock(mutex_);
        cv_.wait_until(lock, until, [this] { return !queue_.empty(); });
        std::deque<Posted> out;
        out.swap(queue_);
        return out;
    }

    uint64_t ringFullPosts = 0;          // a full ring offered to its window by V24Thread
    std::atomic<int64_t> answeredAt{0};  // the last command answer was logged

  private:
    std::array<std::unique_ptr<Window>, kMaxSlots>& windows_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<Posted> queue_;
};

// The control window's loop: the timer planned by the pacer, every message
// between two ticks handled at once, the quiet ticks counted before it.
class MainThread {
  public:
    explicit MainThread(LoopBus& bus) : bus_(bus) {
        TheMainTimer() = MainTimer{};
        pacer_.Start(NowMs());
        Plan();
    }
    void RunFor(int64_t ms, const std::function<bool()>& done = {}) {
        const int64_t end = NowMs() + ms;
        while (NowMs() < end && !(done && done())) {
            const int64_t wait = std::max<int64_t>(0, dueMs_ - NowMs());
            std::deque<Posted> posts =
                bus_.Wait(std::chrono::steady_clock::now() + std::chrono::milliseconds(wait));
            if (!posts.empty()) {
                const int64_t now = NowMs();
                if (pacer_.Behind(now))
                    pacer_.CatchUp(now, TheMainTimer(), EngineJobs(), TimerConfigFromSettings());
                for (const Posted& p : posts) bus_.Deliver(p.to, p.msg);
            }
            if (NowMs() >= dueMs_) {
                pacer_.Fire(NowMs(), TheMainTimer(), EngineJobs(), TimerConfigFromSettings());
                ++ticks;
                const int queued = kTxQueueSize - 1 - TxQueueFree();
                queuedSum += static_cast<uint64_t>(queued);
                queuedMost = std::max(queuedMost, queued);
            }
            Plan();
        }
    }
    uint64_t ticks = 0;
    uint64_t queuedSum = 0;  // entries waiting in the transmit queue after each tick
    int queuedMost = 0;

  private:
    void Plan() {
        const int64_t now = NowMs();
        dueMs_ = now + pacer_.Rearm(now, TheMainTimer(), EngineJobs(), TimerConfigFromSettings());
    }
    LoopBus& bus_;
    MainTimerPacer pacer_;
    int64_t dueMs_ = 0;
};

int MeasuredSeconds() {
    const char* s = std::getenv("QV_BUSY_SECONDS");
    const int v = s ? std::atoi(s) : 0;
    return v > 0 ? v : 10;
}

void BM_TenBusyChannels(benchmark::State& state) {
    const bool xhost = state.range(0) != 0;
    const int frameBytes = static_cast<int>(state.range(1));
    const int busy = static_cast<int>(state.range(2));
    const bool serial = state.range(3) != 0;
    for (auto _ : state) {
        SetDefaults(1024, 768);
        Settings& c = Cfg();
        c.ChannelAnz = kPacedChannels;
        ResetChannelTable(SlotCountFor(kPacedChannels));
        c.SerPortNr = 0;
        c.SoundEnabled = 0;
        c.XHostMode = xhost ? 1 : 0;
        c.XHostTimer = 8;
        // The pipe servers stay off: the timer's refresh would open them in the user's folder.
        c.MapPipeActive = 0;
        c.MonPipeActive = 0;
        ResetTxQueue();
        ResetRBufs();
        ResetReceiver();
        ResetLinkEvents();
        ResetPollCycle();
        WireEngine();
        std::array<std::unique_ptr<Window>, kMaxSlots> windows;
        for (int ch = 0; ch <= kPacedChannels; ++ch) {
            InitBuffer(ChannelBuffer(ch), 1500);
            windows[ch] = std::make_unique<Window>(ch);
        }
        LoopBus bus(windows);
        TheEnv().bus = &bus;

        std::unique_ptr<bench::PacedTnc> tnc;
        int slave = -1;  // held open, so that a reopen of the port never hangs the line up
        if (serial) {
            const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
            if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
                state.SkipWithError("no pseudo-terminal");
                return;
            }
            const std::string path = ::ptsname(master);
            slave = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
            c.SerPortNr = 1;
            c.SerDevName = path;
            c.SerInitPort = 1;
            c.SerBaud = 533;  // 57 600
            tnc = std::make_unique<bench::PacedTnc>(master, frameBytes, busy);
        } else {
            int fds[2];
            if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) {
                state.SkipWithError("socketpair");
                return;
            }
            tnc = std::make_unique<bench::PacedTnc>(fds[1], frameBytes, busy);
            auto hostEnd = std::make_shared<int>(fds[0]);
            SetTransportFactory([hostEnd](bool, const std::string&) -> std::unique_ptr<ITransport> {
                const int fd = std::exchange(*hostEnd, -1);
                if (fd < 0) return nullptr;
                return SocketTransport::Adopt(fd);
            });
        }
        LinkFlags& f = Channels().flags;
        f.StatusDlgReady = 1;
        f.SyncAbort = 0;
        MarkMainThread();
        MainThread loop(bus);
        const auto start = std::chrono::steady_clock::now();
        bool up = ReopenTnc() && QueueTncProcedure(QkHostmodeOn);
        if (up) loop.RunFor(20000, [&f] { return f.HostmodeReady != 0; });
        up = up && f.HostmodeReady && (!xhost || f.XHostActive);

        const bench::PacedCounts& n = tnc->Counts();
        // Until every busy channel has brought its first frame: in normal
        // hostmode a standby channel is first asked after its interval.
        const auto hostmode = std::chrono::steady_clock::now();
        if (up) {
            loop.RunFor(10000, [&n, busy] {
                for (int ch = 1; ch <= busy; ++ch)
                    if (n.frames[ch] == 0) return false;
                return true;
            });
        }
        if (up) {
            std::array<uint64_t, kMaxSlots> rx0{}, frames0{}, polls0{};
            for (int ch = 1; ch <= kPacedChannels; ++ch) {
                rx0[ch] = windows[ch]->received;
                frames0[ch] = n.frames[ch];
                polls0[ch] = n.polls[ch];
            }
            const uint64_t general0 = n.generalPolls, out0 = n.bytesOut, ticks0 = loop.ticks;
            const uint64_t queued0 = loop.queuedSum;
            loop.queuedMost = 0;
            const uint64_t full0 = bus.ringFullPosts, idle0 = n.idleNs, gaps0 = n.longGaps;
            const auto t0 = std::chrono::steady_clock::now();
            state.counters["hostmode_s"] = std::chrono::duration<double>(hostmode - start).count();
            state.counters["first_frames_s"] = std::chrono::duration<double>(t0 - hostmode).count();
            // A command the operator types, every half second: how long it
            // waits behind the polls for its answer.
            int64_t askedAt = 0, waitSum = 0, waitMost = 0, asked = 0, answered = 0;
            const int64_t endMs = NowMs() + MeasuredSeconds() * 1000;
            while (NowMs() < endMs) {
                askedAt = NowMs();
                bus.answeredAt = 0;
                SendHostCmd(1, "V", false, AnsLog);
                ++asked;
                loop.RunFor(500);
                if (bus.answeredAt == 0) loop.RunFor(10000, [&bus] { return bus.answeredAt != 0; });
                if (bus.answeredAt != 0) {
                    const int64_t wait = bus.answeredAt - askedAt;
                    ++answered;
                    waitSum += wait;
                    waitMost = std::max(waitMost, wait);
                }
            }
            const double secs =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            uint64_t rx = 0, frames = 0, polls = 0;
            for (int ch = 1; ch <= kPacedChannels; ++ch) {
                frames += n.frames[ch] - frames0[ch];
                polls += n.polls[ch] - polls0[ch];
            }
            uint64_t least = UINT64_MAX, most = 0;
            for (int ch = 1; ch <= busy; ++ch) {
                const uint64_t got = windows[ch]->received - rx0[ch];
                rx += got;
                least = std::min(least, got);
                most = std::max(most, got);
                char name[16];
                std::snprintf(name, sizeof name, "ch%02d_Bps", ch);
                state.counters[name] = static_cast<double>(got) / secs;
            }
            state.counters["total_Bps"] = static_cast<double>(rx) / secs;
            state.counters["x_line"] = static_cast<double>(rx) / secs / kLineBytesPerSecond;
            state.counters["line_busy"] =
                static_cast<double>(n.bytesOut - out0) / secs / kLineBytesPerSecond;
            state.counters["least_most_ch"] =
                most ? static_cast<double>(least) / static_cast<double>(most) : 0;
            state.counters["frames_per_poll"] =
                polls ? static_cast<double>(frames) / static_cast<double>(polls) : 0;
            state.counters["polls_per_s"] = static_cast<double>(polls) / secs;
            state.counters["general_polls_per_s"] =
                static_cast<double>(n.generalPolls - general0) / secs;
            state.counters["idle_line"] = static_cast<double>(n.idleNs - idle0) / 1e9 / secs;
            state.counters["gaps_5ms"] = static_cast<double>(n.longGaps - gaps0);
            state.counters["ring_full_posts"] = static_cast<double>(bus.ringFullPosts - full0);
            state.counters["queued_avg"] =
                static_cast<double>(loop.queuedSum - queued0) /
                static_cast<double>(std::max<uint64_t>(1, loop.ticks - ticks0));
            state.counters["queued_max"] = loop.queuedMost;
            state.counters["cmd_wait_ms"] =
                answered ? static_cast<double>(waitSum) / static_cast<double>(answered) : -1;
            state.counters["cmd_wait_max_ms"] = static_cast<double>(waitMost);
            state.counters["cmd_unanswered"] = static_cast<double>(asked - answered);
            state.counters["ticks_per_s"] = static_cast<double>(loop.ticks - ticks0) / secs;
        } else {
            state.SkipWithError("no hostmode with the paced TNC");
        }

        // The windows keep reading while V24Thread works off what is queued.
        f.SyncAbort = 1;
        WriteFrameBuf(QkExit, 0, 0, 0, nullptr, AnsLog);
        loop.RunFor(10000, [&f] { return f.V24Alive == 0; });
        JoinV24Thread(10000);
        CloseTnc();
        tnc.reset();
        if (slave >= 0) ::close(slave);
        SetTransportFactory({});
        ResetEnv();
    }
}
BENCHMARK(BM_TenBusyChannels)
    ->ArgNames({"xhost", "frame", "busy", "serial"})
    ->Args({1, 256, 10, 0})
    ->Args({0, 256, 10, 0})
    ->Args({1, 64, 10, 0})
    ->Args({0, 64, 10, 0})
    ->Args({1, 256, 1, 0})
    ->Args({0, 256, 1, 0})
    ->Args({1, 256, 10, 1})
    ->Args({0, 256, 10, 1})
    ->Args({0, 256, 1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
