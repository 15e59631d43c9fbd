// How fast the simulator runs: a day of traffic in simulated time, and the
// host frames a terminal's polling costs.
#include <benchmark/benchmark.h>

#include <string>

#include "tncsim/Sim.h"

namespace {

// Runs the simulator without a real terminal or radio. One benchmark plays a scripted day of
// mailbox, chat and file traffic through the event queue; the other switches a TNC to host mode
// and feeds it the same poll again and again.
const char kDay[] =
    "air bitrate=1200\ntnc N0AAA\nstation N0BBS mailbox\nstation N0CHT chat\nstation N0XYZ "
    "station\n"
    "station N0DIG digi\n"
    "every 10m N0BBS ui MAILS \"Mails for: N0AAA\"\n"
    "every 20m from=1m N0XYZ connect N0CHT via N0DIG\n"
    "every 20m from=2m N0XYZ send \"hello, what is your name and how is the wx?\"\n"
    "every 20m from=3m N0XYZ sendfile 7plus DAY.ZIP size=4000 parts=2\n"
    "every 20m from=10m N0XYZ send \"73\"\n";

void BM_DayInFastMode(benchmark::State& state) {
    for (auto _ : state) {
        tncsim::Sim sim;
        std::string err;
        if (!sim.LoadScenario(kDay, err)) state.SkipWithError(err.c_str());
        sim.Execute("tnc N0AAA status");
        // The argument is in milliseconds: 24 hours are 86400000, enough for about 72 rounds of
        // the 20-minute events.
        sim.Events().RunUntil(24LL * 3600 * 1000);
        benchmark::DoNotOptimize(sim.TheAir().FramesCarried());
        state.counters["frames"] = static_cast<double>(sim.TheAir().FramesCarried());
    }
}
BENCHMARK(BM_DayInFastMode)->Unit(benchmark::kMillisecond);

void BM_PollFrames(benchmark::State& state) {
    tncsim::Sim sim;
    std::string err;
    sim.LoadScenario("tnc N0AAA termecho=fast\n", err);
    tncsim::Tnc& t = *sim.FindTnc("N0AAA");
    t.FeedHost("\x1bJHOST 1\r");
    // Drops the output of the mode switch, so the first timed pass collects only its own answer.
    t.TakeOutput();
    // The length is given because the third byte is zero and would otherwise end the string after
    // two bytes.
    const std::string poll("\x01\x01\x00G", 4);
    for (auto _ : state) {
        t.FeedHost(poll);
        benchmark::DoNotOptimize(t.TakeOutput());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PollFrames);

}  // namespace
BENCHMARK_MAIN();
