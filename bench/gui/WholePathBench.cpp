// The whole receive path as the program runs it, with the monitor window
// open: a data frame of two lines (120 bytes) for channel 1 arrives from the
// TNC's connection, the frame receiver takes it (line inspector in place)
// into the ring, the timer's read notice moves it into the session window's
// buffer (1 500 lines) and one pass of the event loop paints it
// (offscreen). The TNC's connection is the in-memory one of the tests.
// Bytes per second of wall time against the 7 200 of a 57 600 bit/s line.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "app/Wiring.h"
#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/MessageIds.h"
#include "display/TextBuffer.h"
#include "gui/MonitorWindow.h"
#include "gui/QtWindowBus.h"
#include "gui/SessionWindow.h"
#include "link/FrameReceiver.h"
#include "link/TncPort.h"
#include "platform/transport/MemoryTransport.h"

void BenchResetRings();
int BenchRingCount(int channel);

namespace {

constexpr double kLineBytesPerSecond = 57600.0 / 8;
constexpr int kBufferLines = 1500;

class NoWaitClock final : public qv::IClock {
  public:
    int64_t MonotonicMs() const override { return qv::SystemClock().MonotonicMs(); }
    qv::WallTime Now() const override { return qv::SystemClock().Now(); }
    void SleepMs(int) override {}
};

void BM_TncByteToPixel(benchmark::State& state) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "bench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    NoWaitClock clock;
    qv::ResetChannelTable(5);
    qv::SetDefaults(1280, 1024);
    qv::Cfg().SerPortNr = 0;
    qv::WireEngine();
    BenchResetRings();
    for (int ch = 0; ch <= 4; ++ch) qv::InitBuffer(qv::ChannelBuffer(ch), kBufferLines);
    qv::gui::QtWindowBus bus;
    qv::TheEnv().bus = &bus;
    qv::TheEnv().clock = &clock;
    qv::MemoryPair pair = qv::MakeMemoryPair();
    std::unique_ptr<qv::MemoryEnd> peer = std::move(pair.peer);
    std::shared_ptr<qv::MemoryEnd> link(std::move(pair.link));
    qv::SetTransportFactory([link](bool, const std::string&) { return qv::ShareMemoryEnd(link); });
    qv::OpenTnc();
    std::vector<uint8_t> frame = {1, 7, 0};
    for (int l = 0; l < 2; ++l) {
        for (int i = 0; i < 59; ++i) frame.push_back(static_cast<uint8_t>('a' + (i + l) % 26));
        frame.push_back('\r');
    }
    frame[2] = static_cast<uint8_t>(frame.size() - 4);
    const int64_t body = static_cast<int64_t>(frame.size()) - 3;
    {
        qv::gui::MonitorWindow monitor;
        monitor.resize(800, 400);
        monitor.show();
        qv::gui::SessionWindow session(1);
        session.resize(800, 500);
        session.show();
        QApplication::processEvents();
        auto step = [&] {
            peer->Put(frame);
            if (!qv::ReceiveFrame()) return false;
            while (BenchRingCount(1) > 0) session.OnMessage(qv::WM_READ_RBUF, 0, 0);
            QApplication::processEvents();
            return true;
        };
        // Argument 0: the buffer full first, as in a session that has run a
        // while, every step the same. 1: a fresh buffer filling (the scroll
        // bar's slider moves too), run for fewer steps than it holds.
        const bool filling = state.range(0) != 0;
        if (!filling)
            for (int i = 0; i < qv::ChannelBuffer(1).capacity; ++i) step();
        int64_t bytes = 0;
        for (auto _ : state) {
            if (!step()) {
                state.SkipWithError("frame not read");
                break;
            }
            bytes += body;
        }
        state.SetLabel(filling ? "buffer filling" : "buffer full");
        state.SetBytesProcessed(bytes);
        state.counters["x line"] = benchmark::Counter(
            static_cast<double>(bytes) / kLineBytesPerSecond, benchmark::Counter::kIsRate);
    }
    qv::CloseTnc();
    qv::ResetEnv();
}
// Wall time: the goal is what the line delivers, waits included.
BENCHMARK(BM_TncByteToPixel)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_TncByteToPixel)
    ->Arg(1)
    ->Iterations(kBufferLines / 2 - 50)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
