// One main-timer tick as the program pays it: ten link channels in hostmode
// and the monitor with their windows attached (offscreen), text arriving on
// channel 1 and the monitor every tick, the windows reading their rings on
// the timer's WM_READ_RBUF and painting. Argument 0 runs the same ticks
// without windows (the rings read out as a window would, nothing painted).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "app/Wiring.h"
#include "config/Settings.h"
#include "control/EngineTimerJobs.h"
#include "control/MainTimer.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "display/TextBuffer.h"
#include "gui/MonitorWindow.h"
#include "gui/QtWindowBus.h"
#include "gui/SessionWindow.h"
#include "link/PollCycle.h"
#include "link/TxQueue.h"

void BenchResetRings();
void BenchWriteRing(int channel, const std::string& text);
int BenchRingCount(int channel);
void BenchDrainRing(int channel);

namespace {

void BM_MainTimerTickWithWindows(benchmark::State& state) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "bench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    qv::ResetChannelTable(11);
    qv::SetDefaults(1280, 1024);
    qv::Cfg().MonPipeActive = 0;
    qv::Cfg().MapPipeActive = 0;
    qv::WireEngine();
    qv::ResetTxQueue();
    qv::ResetPollCycle();
    BenchResetRings();
    for (int ch = 0; ch <= 10; ++ch) qv::InitBuffer(qv::ChannelBuffer(ch), 1500);
    auto& f = qv::Channels().flags;
    f.InHostmode = 1;
    f.HostmodeReady = 1;
    for (int ch = 1; ch <= 10; ++ch) {
        qv::Channels().slot[ch].link.LinkState = 4;
        qv::Channels().slot[ch].activity = qv::kAktiv;
        qv::Channels().slot[ch].standbyCountdown = 1 << 30;
    }
    qv::gui::QtWindowBus bus;
    qv::TheEnv().bus = &bus;
    const bool windows = state.range(0) != 0;
    {
        std::unique_ptr<qv::gui::MonitorWindow> monitor;
        std::vector<std::unique_ptr<qv::gui::SessionWindow>> sessions;
        if (windows) {
            monitor = std::make_unique<qv::gui::MonitorWindow>();
            monitor->resize(800, 400);
            monitor->show();
            for (int ch = 1; ch <= 10; ++ch) {
                sessions.push_back(std::make_unique<qv::gui::SessionWindow>(ch));
                sessions.back()->resize(700, 400);
                sessions.back()->show();
            }
            QApplication::processEvents();
        }
        const qv::MainTimerConfig cfg = qv::TimerConfigFromSettings();
        qv::MainTimer timer;
        const std::string line = std::string(58, 'x') + "\r";
        for (auto _ : state) {
            BenchWriteRing(1, line);
            BenchWriteRing(0, line);
            timer.Tick(qv::EngineJobs(), cfg);
            qv::TxEntry e;
            while (qv::TakeTxEntry(e)) benchmark::DoNotOptimize(e);
            if (windows) {
                QApplication::processEvents();
            } else {
                for (int ch = 0; ch <= 10; ++ch) BenchDrainRing(ch);
            }
        }
    }
    state.SetLabel(windows ? "windows attached" : "no windows");
    qv::ResetEnv();
}
BENCHMARK(BM_MainTimerTickWithWindows)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
