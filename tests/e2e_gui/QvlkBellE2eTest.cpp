// A station sends a run of 100 bells: the bells sound (once per burst) on
// the sound thread, and the polling of the TNC goes on without a gap. Its
// own program: the V24 thread runs once per process.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/StartUp.h"
#include "core/ChannelTable.h"
#include "e2e_gui/E2eSetup.h"
#include "e2e_gui/RunningQvlk.h"
#include "gui/ControlWindow.h"
#include "gui/GuiDriver.h"
#include "gui/GuiStartup.h"
#include "gui/QuitHost.h"
#include "simharness/SimProcess.h"
#include "support/Fakes.h"

namespace qv {
namespace {

using test::WaitFor;

constexpr int64_t kMaxGapMs = 300;

TEST(QvlkE2e, HundredBellsNeverStopTheFramesToTheTnc) {
    sim::SimProcess sim;
    ASSERT_TRUE(sim.Start(
        "air bitrate=9600 txdelay=10\ntnc N0AAA channels=4 termecho=fast\nstation N0XYZ station\n"))
        << sim.Error();
    test::TempDir dir;
    WriteConfig(dir.path(), sim.SocketPath(), "SoundEnabled=1\r\nS1BellTime=80\r\n");
    {
        test::RunningQvlk qvlk(dir.path());
        ASSERT_TRUE(qvlk.Start());
        ASSERT_TRUE(sim.StationConnect("N0XYZ", "N0AAA").ok);
        ASSERT_TRUE(WaitFor(
            [] { return Contains(Channels().slot[1].statusText.str(), "CONNECTED"); }, 10000));
        // The polls of the start-up have pauses of their own: only the
        // frames from the bells on count.
        const auto before = sim.Transcript("N0AAA");
        ASSERT_FALSE(before.empty());
        const int64_t from = before.back().ms;
        sim::SimReply r;
        ASSERT_TRUE(WaitFor(
            [&] { return (r = sim.StationSendRaw("N0XYZ", std::string(100, '\a') + "end\r")).ok; },
            5000))
            << r.text;
        ASSERT_TRUE(WaitFor([] { return Contains(BufferText(1), "end"); }, 10000)) << BufferText(1);
        // Two seconds after the bells: more than the 8 s that 100 beeps on
        // the main thread once took would show as a gap here.
        WaitFor([] { return false; }, 2000);
        const auto frames = sim.Transcript("N0AAA");
        int64_t worst = 0;
        size_t counted = 0;
        for (size_t i = 1; i < frames.size(); ++i) {
            if (frames[i - 1].ms < from || !frames[i].hostmode || !frames[i - 1].hostmode) continue;
            worst = std::max(worst, frames[i].ms - frames[i - 1].ms);
            ++counted;
        }
        EXPECT_GT(counted, 10u);
        EXPECT_LE(worst, kMaxGapMs);
        qvlk.Quit();
    }
}

}  // namespace
}  // namespace qv
