// The send pump: its own cost per byte, and a 1 MB send through V24Thread to
// the virtual TNC against what the link takes without the pump.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/RBuf.h"
#include "link/HostCommands.h"
#include "link/TxQueue.h"
#include "services/send/SendPump.h"
#include "services/send/SendState.h"
#include "services/send/TextSend.h"

#ifdef QV_BENCH_TNCSIM
#include "app/Wiring.h"
#include "control/EngineTimerJobs.h"
#include "control/MainTimer.h"
#include "link/TncInit.h"
#include "link/TncPort.h"
#include "link/V24Thread.h"
#include "simharness/SimProcess.h"
#endif

namespace {

using namespace qv;

// Times the sending of a 1 MB text file in two ways. One benchmark calls the pump directly and
// throws away what it queues, so that the link plays no part. The other, built with
// QV_BENCH_TNCSIM, starts a simulated TNC, waits for a station to connect and then drives the
// whole main timer until the file is sent and the queue is empty. Both work on the global
// settings, channel table and transmit queue, so each sets defaults and resets the table before it
// writes values for its channel.
constexpr size_t kMegabyte = 1 << 20;

// Whole 56-byte lines are added until the text reaches 1 MB, then the excess is cut off. 18724
// lines make 1048544 bytes, so the file ends with the first 32 bytes of one more line and has no
// final line end.
std::string MakeFile() {
    char name[] = "/tmp/qvsendbench-XXXXXX";
    // mkstemp replaces the X's in the array itself, so name must be writable and holds the real
    // path afterwards.
    int fd = mkstemp(name);
    std::string line = "The quick brown fox jumps over the lazy dog 0123456789\r\n";
    std::string text;
    while (text.size() < kMegabyte) text += line;
    text.resize(kMegabyte);
    if (fd >= 0) {
        if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) name[0] = 0;
        close(fd);
    }
    return name;
}

// Nothing in these benchmarks displays received text, so it is read and dropped here, slot by
// slot, until CheckRBuf reports nothing left.
void DrainRings() {
    char text[kRBufSize];
    int len = 0;
    uint8_t colour = 0;
    for (int ch = 0; ch < SlotCount(); ++ch)
        while (CheckRBuf(ch) > 0) ReadRBuf(ch, text, len, colour);
}

void BM_PumpCostPerByte(benchmark::State& state) {
    const std::string path = MakeFile();
    SetDefaults(1024, 768);
    ResetChannelTable(5);
    Channels().flags.HostmodeReady = 1;
    Cfg().SendRate[1] = 1000;
    Cfg().PacLen[1] = 255;
    Cfg().SendEcho[1] = 0;
    Cfg().InfFilSend = 0;
    int64_t bytes = 0, ticks = 0;
    for (auto _ : state) {
        // Send state and queue are global and would carry over from the previous pass.
        ResetSendStates();
        ResetTxQueue();
        if (!StartTextSend(path, 1, {})) {
            state.SkipWithError("cannot open the file");
            break;
        }
        TxEntry e;
        while (SendRunning(1)) {
            PaceSend(1);
            ++ticks;
            // No link thread empties the queue here. Taking the entries after each step keeps a
            // full queue from slowing the pump.
            while (TakeTxEntry(e)) {
            }
        }
        bytes += SendOf(1).sent;
    }
    state.SetBytesProcessed(bytes);
    // Rate and invert together give seconds per byte, which the console prints with an SI prefix:
    // 1048576 bytes in 2 ms show as about 1.9n.
    state.counters["ns_per_byte"] = benchmark::Counter(
        static_cast<double>(bytes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["ticks_per_MB"] =
        static_cast<double>(ticks) / static_cast<double>(state.iterations());
    std::remove(path.c_str());
}
BENCHMARK(BM_PumpCostPerByte)->Unit(benchmark::kMillisecond);

#ifdef QV_BENCH_TNCSIM
// Polls about once a millisecond. The condition is tested once more after the deadline, so one
// that came true during the last sleep still counts.
bool WaitUntil(const std::function<bool()>& cond, int ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (cond()) return true;
        DrainRings();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return cond();
}

// One main-timer tick; the timer runs 25 times faster than the real one
// (1 ms), so that a megabyte takes minutes, not hours.
int64_t Tick() {
    auto t0 = std::chrono::steady_clock::now();
    TheMainTimer().Tick(EngineJobs(), TimerConfigFromSettings());
    auto t1 = std::chrono::steady_clock::now();
    // Draining and sleeping come after t1, so the returned time covers the timer's work alone.
    DrainRings();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t1 - t0).count();
}

void BM_MegabyteToTncsim(benchmark::State& state) {
    const std::string path = MakeFile();
    sim::SimProcess sim;
    if (!sim.Start("air bitrate=fast\ntnc N0AAA\nstation N0BBB station\n")) {
        state.SkipWithError(("tncsim: " + sim.Error()).c_str());
        return;
    }
    SetDefaults(1024, 768);
    ResetChannelTable(5);
    Cfg().SerPortNr = 0;
    // The socket path is taken from the simulator, so this has to follow a successful Start.
    Cfg().TncPipeName = sim.SocketPath();
    Cfg().SoundEnabled = 0;
    Cfg().TNCDateTime = 0;
    Cfg().InfFilSend = 0;
    CompleteSettings(Cfg());
    InitChannelTableFromSettings();
    WireEngine();
    Channels().flags.StatusDlgReady = 1;
    if (!ReopenTnc()) {
        state.SkipWithError("cannot open the tncsim socket");
        return;
    }
    QueueTncProcedure(QkHostmodeOn);
    sim.StationConnect("N0BBB", "N0AAA");
    int ch = 0;
    WaitUntil(
        [&] {
            // The condition runs the timer itself, as nothing else ticks it during the wait. The
            // scan starts at slot 1 and stops at the first match, whose number stays in ch for the
            // send.
            Tick();
            for (int c = 1; c < SlotCount() && !ch; ++c)
                if (Channels().slot[c].call == "N0BBB" && Channels().slot[c].link.LinkState == 4)
                    ch = c;
            return ch != 0;
        },
        20000);
    if (!ch) {
        state.SkipWithError("no link");
        return;
    }
    // Above the dialog's 1000: a chunk may go every second tick, so only the
    // link can hold the send back.
    Cfg().SendRate[ch] = 100000;
    Cfg().PacLen[ch] = 255;
    Cfg().SendEcho[ch] = 0;
    double wallS = 0, tickNs = 0, maxTickUs = 0;
    int64_t ticks = 0, heldByLink = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        StartTextSend(path, ch, {});
        while (SendRunning(ch)) {
            // Tested before the tick, because the tick can change both values. Fewer than five
            // free queue places count as held, even when UnSent is below its limit.
            if (Channels().slot[ch].link.UnSent >= Cfg().AscMaxUnSent || TxQueueFree() < 5)
                ++heldByLink;
            const int64_t ns = Tick();
            tickNs += static_cast<double>(ns);
            maxTickUs = std::max(maxTickUs, static_cast<double>(ns) / 1000);
            ++ticks;
        }
        // The pump is finished once it has queued the last chunk, so the wall time also includes
        // up to 60 s for the queue to empty.
        WaitUntil([] { return TxQueueEmpty(); }, 60000);
        wallS += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["wall_s"] = wallS / n;
    // Each iteration sends one megabyte: one send in 200 s gives about 5243 bytes per second.
    state.counters["bytes_per_s"] = static_cast<double>(kMegabyte) * n / wallS;
    state.counters["ticks"] = static_cast<double>(ticks) / n;
    // The lower bound of 1 avoids a division by zero when no tick ran. 30 held ticks out of 120
    // give 25.
    state.counters["held_by_link_pct"] =
        100.0 * static_cast<double>(heldByLink) / static_cast<double>(std::max<int64_t>(ticks, 1));
    state.counters["tick_us_mean"] =
        tickNs / static_cast<double>(std::max<int64_t>(ticks, 1)) / 1000;
    state.counters["tick_us_max"] = maxTickUs;
    // The exit request goes first, then the join, and the port is closed last, when the thread
    // should no longer be using it.
    WriteFrameBuf(QkExit, 0, 0, 0, nullptr, AnsLog);
    JoinV24Thread(10000);
    CloseTnc();
    std::remove(path.c_str());
}
// Real time is used because the main thread mostly sleeps, and CPU time would leave that out.
BENCHMARK(BM_MegabyteToTncsim)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
#endif

}  // namespace

BENCHMARK_MAIN();
