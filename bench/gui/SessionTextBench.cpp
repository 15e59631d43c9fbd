// Received text reaching the screen: bytes written into channel 1's receive
// ring, moved into its buffer by the data notices of a visible session
// window and painted (offscreen). Each iteration is one ring's worth of
// text (780 bytes, 13 lines), then one pass of the event loop paints.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/MessageIds.h"
#include "display/TextBuffer.h"
#include "gui/QtWindowBus.h"
#include "gui/SessionWindow.h"

void BenchResetRings();
void BenchWriteRing(int channel, const std::string& text);
int BenchRingCount(int channel);

namespace {

void BM_ReceivedTextToScreen(benchmark::State& state) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "bench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    qv::ResetChannelTable(5);
    qv::SetDefaults(1280, 1024);
    qv::InitBuffer(qv::ChannelBuffer(1), static_cast<int>(state.range(0)));
    BenchResetRings();
    qv::gui::QtWindowBus bus;
    qv::TheEnv().bus = &bus;
    {
        qv::gui::SessionWindow w(1);
        w.resize(800, 500);
        w.show();
        QApplication::processEvents();
        std::string chunk;
        for (int i = 0; i < 13; ++i) chunk += std::string(59, static_cast<char>('a' + i)) + "\r";
        int64_t bytes = 0;
        for (auto _ : state) {
            BenchWriteRing(1, chunk);
            while (BenchRingCount(1) > 0) w.OnMessage(qv::WM_READ_RBUF, 0, 0);
            QApplication::processEvents();
            bytes += static_cast<int64_t>(chunk.size());
        }
        state.SetBytesProcessed(bytes);
    }
    qv::ResetEnv();
}
BENCHMARK(BM_ReceivedTextToScreen)->Arg(1500)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
