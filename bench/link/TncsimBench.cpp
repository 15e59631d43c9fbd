// Against tncsim in fast mode over its socket: frame exchanges per second
// between V24Thread and the virtual TNC, and the CPU an idle terminal in
// extended hostmode costs (V24Thread plus the polling cycle every 25 ms, at
// the default intervals).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <thread>

#include "config/Settings.h"
#include "control/EngineTimerJobs.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/RBuf.h"
#include "link/HostCommands.h"
#include "link/TncInit.h"
#include "link/TncPort.h"
#include "link/TxQueue.h"
#include "link/V24Thread.h"
#include "simharness/SimProcess.h"

namespace {

using namespace qv;

// Checks every 2 ms and once more after the deadline, so a condition that comes true during the
// last sleep still counts.
bool WaitUntil(const std::function<bool()>& cond, int ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (cond()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return cond();
}

// Brings the link up against a fresh tncsim; false with the reason set.
bool BringUp(sim::SimProcess& sim, benchmark::State& state, bool xhost) {
    sim::SimOptions opt;
    opt.fast = true;
    if (!sim.Start("air bitrate=fast\ntnc N0AAA termecho=fast\n", opt)) {
        state.SkipWithError(("tncsim: " + sim.Error()).c_str());
        return false;
    }
    // The defaults come first, as they would overwrite the settings made below.
    SetDefaults(1024, 768);
    ResetChannelTable(5);
    Cfg().SerPortNr = 0;
    Cfg().TncPipeName = sim.SocketPath();
    Cfg().SoundEnabled = 0;
    Cfg().XHostMode = xhost ? 1 : 0;
    Channels().flags.StatusDlgReady = 1;
    // TearDown leaves this flag set, so a later benchmark in the same process has to clear it.
    Channels().flags.SyncAbort = 0;
    if (!ReopenTnc()) {
        state.SkipWithError("cannot open the tncsim socket");
        return false;
    }
    QueueTncProcedure(QkHostmodeOn);
    // The switch to hostmode goes on elsewhere after it is queued, so wait up to 20 s for its
    // flag.
    if (!WaitUntil([] { return Channels().flags.HostmodeReady != 0; }, 20000)) {
        state.SkipWithError("no hostmode");
        return false;
    }
    return true;
}

// The thread is told to stop and given up to 10 s to end before the port is closed under it.
// Callers do this while their SimProcess still exists.
void TearDown() {
    Channels().flags.SyncAbort = 1;
    WriteFrameBuf(QkExit, 0, 0, 0, nullptr, AnsLog);
    JoinV24Thread(10000);
    CloseTnc();
}

// Takes the place of the windows, which would otherwise read the rings.
void DrainRings() {
    char text[kRBufSize];
    int len = 0;
    uint8_t colour = 0;
    for (int ch = 0; ch < SlotCount(); ++ch)
        while (CheckRBuf(ch) > 0) ReadRBuf(ch, text, len, colour);
}

void BM_FrameExchanges(benchmark::State& state) {
    sim::SimProcess sim;
    if (!BringUp(sim, state, false)) return;
    int64_t exchanges = 0;
    for (auto _ : state) {
        // 100 polls spread over channels 1 to 4, 25 each. The wait for the empty queue looks every
        // 2 ms, which adds a little to each batch.
        for (int i = 0; i < 100; ++i) SendHostCmd(1 + i % 4, "g", false, AnsLog);
        WaitUntil([] { return TxQueueEmpty(); }, 10000);
        exchanges += 100;
        DrainRings();
    }
    state.counters["exchanges_per_s"] =
        benchmark::Counter(static_cast<double>(exchanges), benchmark::Counter::kIsRate);
    TearDown();
}
// The work is done by another thread and the simulator, so the rate must be taken over wall time,
// not this thread's CPU time.
BENCHMARK(BM_FrameExchanges)->Unit(benchmark::kMillisecond)->UseRealTime();

// User plus system time of all threads in this process, V24Thread included, but not of the
// simulator process.
double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void BM_IdleExtendedHostmode(benchmark::State& state) {
    sim::SimProcess sim;
    if (!BringUp(sim, state, true)) return;
    // The pipe servers stay off: the timer's refresh would open them in the user's folder.
    Cfg().MapPipeActive = 0;
    Cfg().MonPipeActive = 0;
    for (auto _ : state) {
        double cpu0 = CpuSeconds();
        auto t0 = std::chrono::steady_clock::now();
        auto next = t0;
        for (int tick = 0; tick < 40 * 10; ++tick) {  // 10 s of main-timer ticks
            RunMainTimerTick();
            DrainRings();
            // Deadlines advance from the start time, so the work of a tick doesn't stretch the 25
            // ms cycle.
            next += std::chrono::milliseconds(25);
            std::this_thread::sleep_until(next);
        }
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // For example, 0.2 s of CPU in 10 s of wall time gives 2 percent.
        state.counters["cpu_percent_of_core"] = 100.0 * (CpuSeconds() - cpu0) / wall;
    }
    TearDown();
}
// One iteration already lasts 10 s, so the count is fixed.
BENCHMARK(BM_IdleExtendedHostmode)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
