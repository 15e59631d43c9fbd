// What a sound costs the thread that raises it: the main thread reading a
// channel window's ring full of BEL bytes, and one melody handed over,
// while the sound thread plays through ALSA (or waits out the length
// without a device).
#include <benchmark/benchmark.h>

#include <string>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/RBuf.h"
#include "display/SessionNotice.h"
#include "platform/AlsaTone.h"
#include "sound/SoundThread.h"

namespace {

struct Window : qv::ISessionWindowOps {
    bool IsVisible() override { return true; }
    void PopUp() override {}
    void Feed(std::string_view, int) override {}
    void MarkButtonNew() override {}
    void AppendToLog(std::string_view) override {}
};

void BM_HundredBellsInAWindow(benchmark::State& state) {
    qv::ResetChannelTable(5);
    qv::SetDefaults(1024, 768);
    qv::ResetRBufs();
    qv::Cfg().SoundEnabled = 1;
    qv::Cfg().BellTime[1] = 80;
    qv::SoundThread sound(qv::AlsaTones(), nullptr);
    qv::TheEnv().sound = &sound;
    const std::string bells(100, '\a');
    Window w;
    for (auto _ : state) {
        qv::WriteRBufText(1, bells.c_str(), 0);
        benchmark::DoNotOptimize(qv::ReadRBufNotice(1, w));
    }
    qv::ResetEnv();
}
BENCHMARK(BM_HundredBellsInAWindow)->Unit(benchmark::kMicrosecond);

void BM_MelodyHandedOver(benchmark::State& state) {
    qv::SoundThread sound(qv::AlsaTones(), nullptr);
    constexpr qv::Tone kTones[] = {{500, 30}, {1000, 30}, {2000, 45}};
    for (auto _ : state) sound.Melody(kTones, qv::SoundUrgency::Click);
}
BENCHMARK(BM_MelodyHandedOver);

}  // namespace

BENCHMARK_MAIN();
