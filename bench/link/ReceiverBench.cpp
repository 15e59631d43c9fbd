// Receiver throughput: link-channel data frames of 256 bytes and monitor
// header/information pairs through ReceiveFrame into the rings, read out
// again as a window would, over the in-memory connection. Argument 1 wires
// the hooks as the program does (the line inspector on every byte of a link
// channel, the heard list on every monitor header), 0 leaves them unset.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/Wiring.h"
#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/RBuf.h"
#include "link/FrameReceiver.h"
#include "link/LinkHooks.h"
#include "link/TncPort.h"
#include "platform/transport/MemoryTransport.h"

namespace {

using namespace qv;

// Real time, but sleeps return at once, so that waits in the code under test don't count as
// throughput.
class NoWaitClock final : public IClock {
  public:
    int64_t MonotonicMs() const override { return SystemClock().MonotonicMs(); }
    WallTime Now() const override { return SystemClock().Now(); }
    void SleepMs(int) override {}
};

// The process-wide state both benchmarks run on. The environment keeps a plain pointer to clock,
// so the object has to outlive its use. The factory's lambda owns a share of the link end, which
// keeps it alive after the constructor returns.
struct Setup {
    Setup() {
        SetDefaults(1024, 768);
        Cfg().SerPortNr = 0;
        ResetChannelTable(5);
        TheEnv().clock = &clock;
        MemoryPair pair = MakeMemoryPair();
        peer = std::move(pair.peer);
        std::shared_ptr<MemoryEnd> link(std::move(pair.link));
        SetTransportFactory([link](bool, const std::string&) { return ShareMemoryEnd(link); });
        OpenTnc();
    }
    NoWaitClock clock;
    std::unique_ptr<MemoryEnd> peer;
};

// Built on the first call and then reused, so the port is opened once for all runs.
Setup& S() {
    static Setup s;
    return s;
}

// Reads until the ring is empty, so text doesn't pile up from one iteration to the next.
void Drain(int channel) {
    char text[kRBufSize];
    int len = 0;
    uint8_t colour = 0;
    while (CheckRBuf(channel) > 0) ReadRBuf(channel, text, len, colour);
}

void Hooks(benchmark::State& state) {
    if (state.range(0)) {
        WireEngine();
        state.counters["program hooks"] = 1;
    } else {
        // Hooks are global and survive a run, so the plain case has to clear them.
        ResetLinkHooks();
    }
}

void BM_LinkDataFrames(benchmark::State& state) {
    Setup& s = S();
    Hooks(state);
    // Channel 1, code 7, then the length less one: 255 announces 256 bytes. The rate counts these
    // 256 without the 3 bytes in front.
    std::vector<uint8_t> frame = {1, 7, 255};
    for (int i = 0; i < 256; ++i) frame.push_back(static_cast<uint8_t>('a' + i % 26));
    for (auto _ : state) {
        s.peer->Put(frame);
        if (!ReceiveFrame()) state.SkipWithError("frame not read");
        Drain(1);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 256);
}
BENCHMARK(BM_LinkDataFrames)->Arg(0)->Arg(1);

void BM_MonitorFrames(benchmark::State& state) {
    Setup& s = S();
    Hooks(state);
    std::string header = "fm N0ABC to N0BBS via N0DIGI* ctl I21^ pid F0";
    // Two frames on channel 0 in one buffer: code 5 with the 45-character header closed by a zero
    // byte, then code 6 with length byte 199 for 200 bytes.
    std::vector<uint8_t> frames = {0, 5};
    frames.insert(frames.end(), header.begin(), header.end());
    frames.push_back(0);
    frames.push_back(0);
    frames.push_back(6);
    frames.push_back(199);
    for (int i = 0; i < 200; ++i) frames.push_back(static_cast<uint8_t>('A' + i % 26));
    // Framing is included here, 251 bytes in all, so the figure isn't quite comparable with that
    // of the data frames.
    const int64_t bytes = static_cast<int64_t>(frames.size());
    for (auto _ : state) {
        s.peer->Put(frames);
        // One call takes one frame, so a pair needs two.
        if (!ReceiveFrame() || !ReceiveFrame()) state.SkipWithError("frame not read");
        Drain(0);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
}
BENCHMARK(BM_MonitorFrames)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
