// One tick of the 25 ms main timer with ten link channels in hostmode: the
// polling cycle, the link queries, the countdowns, the heard-list and
// status-change checks and the send pump, as the running program does it.
// The frames a tick queues are taken off the queue again as V24Thread
// would, so that the queue never fills; that cost is part of the figure.
#include <benchmark/benchmark.h>

#include <string>

#include "app/Wiring.h"
#include "config/Settings.h"
#include "control/EngineTimerJobs.h"
#include "control/MainTimer.h"
#include "core/ChannelTable.h"
#include "link/PollCycle.h"
#include "link/TxQueue.h"

namespace {

void Setup(bool extended) {
    qv::ResetChannelTable(11);
    qv::SetDefaults(1280, 1024);
    qv::WireEngine();
    qv::ResetTxQueue();
    qv::ResetPollCycle();
    auto& f = qv::Channels().flags;
    f.InHostmode = 1;
    f.HostmodeReady = 1;
    f.XHostActive = extended ? 1 : 0;
    qv::Cfg().XHostMode = extended ? 1 : 0;
    for (int ch = 1; ch <= 10; ++ch) {
        qv::Channels().slot[ch].link.LinkState = 4;  // connected: the busy case for queries
        qv::Channels().slot[ch].activity = qv::kAktiv;
        qv::Channels().slot[ch].standbyCountdown = 1 << 30;
    }
}

void Drain() {
    qv::TxEntry e;
    while (qv::TakeTxEntry(e)) benchmark::DoNotOptimize(e);
}

void BM_MainTimerTick(benchmark::State& state) {
    Setup(state.range(0) != 0);
    const qv::MainTimerConfig cfg = qv::TimerConfigFromSettings();
    qv::MainTimer timer;
    for (auto _ : state) {
        timer.Tick(qv::EngineJobs(), cfg);
        Drain();
    }
    state.SetLabel(state.range(0) ? "extended hostmode" : "normal hostmode");
}
BENCHMARK(BM_MainTimerTick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The worst tick: every channel's poll and link query due at once.
void BM_MainTimerTickAllDue(benchmark::State& state) {
    Setup(false);
    const qv::MainTimerConfig cfg = qv::TimerConfigFromSettings();
    qv::MainTimer timer;
    for (auto _ : state) {
        for (int ch = 0; ch <= 10; ++ch) {
            qv::Channels().slot[ch].pollCounter = 999;
            qv::Channels().slot[ch].linkQueryCounter = 99999;
        }
        timer.Tick(qv::EngineJobs(), cfg);
        Drain();
    }
}
BENCHMARK(BM_MainTimerTickAllDue)->Unit(benchmark::kMicrosecond);

// One idle minute (2 400 ticks) of ten link channels in standby at the
// default intervals: first argument 0 ticks every 25 ms, 1 runs the timer
// that sleeps through the ticks in which nothing is due; second argument 1
// in extended hostmode (the general poll answered with no channel). CPU per
// simulated minute, and the ticks that ran.
void BM_IdleMinute(benchmark::State& state) {
    Setup(state.range(1) != 0);
    for (int ch = 1; ch <= 10; ++ch) {
        qv::Channels().slot[ch].link.LinkState = 0;
        qv::Channels().slot[ch].activity = qv::kStandby;
        qv::Channels().slot[ch].standbyCountdown = 0;
    }
    qv::Cfg().MonPipeActive = 0;
    qv::Cfg().MapPipeActive = 0;
    const qv::MainTimerConfig cfg = qv::TimerConfigFromSettings();
    const bool sleeping = state.range(0) != 0;
    constexpr int kMinute = 60 * 40;
    qv::MainTimer timer;
    qv::MainTimerPacer pacer;
    int64_t now = 0, ran = 0;
    pacer.Start(now);
    for (auto _ : state) {
        if (!sleeping) {
            for (int i = 0; i < kMinute; ++i) {
                timer.Tick(qv::EngineJobs(), cfg);
                Drain();
            }
            ran += kMinute;
            continue;
        }
        const int64_t end = now + int64_t{kMinute} * qv::kTickMs;
        for (;;) {
            const int64_t at = now + pacer.Rearm(now, timer, qv::EngineJobs(), cfg);
            if (at > end) break;
            now = at;
            pacer.Fire(now, timer, qv::EngineJobs(), cfg);
            Drain();
            ++ran;
        }
        now = end;
        pacer.CatchUp(now, timer, qv::EngineJobs(), cfg);
    }
    state.counters["ticks run a minute"] =
        static_cast<double>(ran) / static_cast<double>(state.iterations());
    state.SetLabel(std::string(sleeping ? "sleeping through quiet ticks" : "a tick every 25 ms") +
                   (state.range(1) ? ", extended hostmode" : ", normal hostmode"));
}
BENCHMARK(BM_IdleMinute)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
