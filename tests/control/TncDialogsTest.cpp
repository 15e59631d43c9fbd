// The TNC dialogs' logic: scroll ranges for every channel count, the
// channel status texts, bells, and what OK stores.
#include <gtest/gtest.h>

#include <cstdlib>

#include "config/Settings.h"
#include "control/PulsGraphs.h"
#include "control/TncDialogs.h"
#include "core/ChannelTable.h"
#include "core/RBuf.h"
#include "core/ResString.h"
#include "core/TimeTexts.h"
#include "support/Fakes.h"

namespace qv::test {
namespace {

// Each test starts from default settings, five slots and a loaded text catalogue, because the
// settings, the channel table and the graphs are reached through global accessors and would
// otherwise carry over values a test has changed.
class TncDialogs : public ::testing::Test {
  protected:
    void SetUp() override {
        SetDefaults(1024, 768);
        ResetChannelTable(5);
        const char* src = std::getenv("QV_SOURCE_DIR");
        // The tests compare whole English texts, so a missing variable or catalogue fails here and
        // the test body does not run.
        ASSERT_TRUE(src && LoadResourceCatalogueFile(std::string(src) + "/resources/QV_N001.txt"));
    }
    FakeEnv env;
};

TEST_F(TncDialogs, ScrollRangesHoldForEveryChannelCount) {
    struct Case {
        // Slot 0 belongs to the monitor, so the highest channel is slots - 1. The expected last
        // positions are slots - 2 for polling and slots - 4 for the overview, never below 1: 11
        // slots give 9 and 7, while 4 slots give 2 and, instead of 0, 1.
        int slots;
        int pollLast, overviewLast;
    } cases[] = {{2, 1, 1}, {3, 1, 1}, {4, 2, 1}, {5, 3, 1}, {6, 4, 2}, {11, 9, 7}};
    for (const Case& c : cases) {
        ResetChannelTable(c.slots);
        EXPECT_EQ(PollingScroll().first, 1);
        EXPECT_EQ(PollingScroll().last, c.pollLast) << c.slots;
        EXPECT_EQ(OverviewScroll().first, 1);
        EXPECT_EQ(OverviewScroll().last, c.overviewLast) << c.slots;
        EXPECT_EQ(OverviewScroll().Clamp(9), c.overviewLast);
        EXPECT_EQ(OverviewScroll().Clamp(-3), 1);
    }
    // Rows beyond the slots stay empty: two slots show channel 1 and three blanks.
    ResetChannelTable(2);
    // Slot 1 is the last one in a table of two, so rows 2 and 4 have no slot behind them and must
    // come back blank.
    Channels().slot[1].statusText = "DISCONNECTED";
    EXPECT_EQ(OverviewRowFor(1).status, "DISCONNECTED");
    EXPECT_EQ(OverviewRowFor(1).send, "1: -");
    EXPECT_EQ(OverviewRowFor(2).status, "");
    EXPECT_EQ(OverviewRowFor(4).activity, "");
    EXPECT_EQ(OverviewMonitorRow().capture, "0: -");
}

TEST_F(TncDialogs, ChannelStatusOfADisconnectedAndAConnectedChannel) {
    Channels().slot[1].statusText = "DISCONNECTED fm N0CALL";
    // Slot 1 still has the link state from the reset, so the text takes the "disc" form followed
    // by the slot's own status text.
    ChannelStatusTexts t = ChannelStatusFor(1);
    EXPECT_EQ(t.title, "Channel status 1");
    EXPECT_EQ(t.link, "disc DISCONNECTED fm N0CALL");
    EXPECT_EQ(t.capture, "no capture");
    EXPECT_EQ(t.send, "no send");
    ChannelSlot& s = Channels().slot[2];
    // A connected link state switches the text to the form with both calls; the passive origin
    // goes with the "<" between them.
    s.link.LinkState = 4;
    s.reportedOwnCall = "N0AAA";
    s.call = "N0CALL-3";
    s.connectOrigin = kOriginPassive;
    s.connectPath = "N0CALL-3 via N0DIGI";
    // 36610 tenths are 3661 seconds, which is 3600 + 60 + 1 and so 01:01:01. The clock counts 1
    // January as a full day, so the difference cannot fall below zero.
    s.connectTime = static_cast<int32_t>(TenthsOfYear()) - 36610;  // 1 h 1 min 1 s ago
    s.lastFrameLength = 77;
    t = ChannelStatusFor(2);
    EXPECT_EQ(t.link, "N0AAA < N0CALL-3 (user)");
    EXPECT_EQ(t.connectedFor, "01:01:01");
    EXPECT_EQ(t.lastFrame, "77 bytes");
    // The rate of the last graph sample: a first sample takes what came before.
    const GraphTickConfig cfg{1, false, 40};
    // Ticks 0 to 40 make 41 calls, enough to complete a sample with this configuration.
    const auto sample = [&] {
        for (int tick = 0; tick <= 40; ++tick) ThePulsGraphs().Tick(cfg);
    };
    sample();
    // The text has exactly 12 characters and is written between two samples, so the second sample
    // holds these alone and the rate reads 12 cps.
    WriteRBufText(2, "twelve chars", kColRx);
    sample();
    EXPECT_EQ(ChannelStatusFor(2).rate, "12 cps");
    // t was filled before the sampling and is still channel 2, whereas channel 0, the monitor, has
    // these items disabled.
    EXPECT_TRUE(t.escItemsEnabled);
    EXPECT_FALSE(ChannelStatusFor(0).escItemsEnabled);
}

TEST_F(TncDialogs, BellsOfTheMonitorAndAChannelAndTheTestBeep) {
    EXPECT_EQ(BellTimeText(0), "off");
    EXPECT_EQ(BellTimeText(120), "Bell time: 120 ms");
    EXPECT_EQ(BellTitle(3), "Channel 3 - Bell and click");
    // 130 is not a multiple of 20 and is stored as the next lower one, 120. Storing for channel 0
    // must leave the entry of channel 1 alone.
    StoreBells(0, {130, true, false, true});
    EXPECT_EQ(Cfg().BellTime[0], 120);  // steps of 20
    EXPECT_EQ(Cfg().DataClick[0], 1);
    EXPECT_EQ(LoadBells(0).conBell, true);
    EXPECT_EQ(Cfg().BellTime[1], 80);  // untouched
    Cfg().SoundEnabled = 1;
    TestBell(0);
    ASSERT_EQ(env.sound.beeps.size(), 1u);
    EXPECT_EQ(env.sound.beeps[0], std::make_pair(1000, 0));
    Cfg().SoundEnabled = 0;
    // With sound switched off the test bell adds no beep, so the count stays at the one made
    // before.
    TestBell(200);
    EXPECT_EQ(env.sound.beeps.size(), 1u);
}

TEST_F(TncDialogs, PollingTimesAreHeldToTheirLimitsAndReportTheExtendedSwitch) {
    Cfg().XHostMode = 1;
    PollingTimes p = LoadPollingTimes();
    p.xhostMode = false;
    p.timStdby[1] = 500;
    p.timBusy[0] = 0;
    // The result tells how the extended switch moved: -1 for off, 1 for on, 0 for no change. The
    // times are clamped on the same call, 500 down to 200 and 0 up to 1.
    EXPECT_EQ(StorePollingTimes(p), -1);
    EXPECT_EQ(Cfg().TimStdby[1], 200);
    EXPECT_EQ(Cfg().TimBusy[0], 1);
    Channels().flags.XHostActive = 1;
    // Passing on the -1 clears the active flag; storing the setting is a separate step.
    ApplyXHostChange(-1);
    EXPECT_EQ(Channels().flags.XHostActive, 0);
    p.xhostMode = true;
    EXPECT_EQ(StorePollingTimes(p), 1);
    EXPECT_EQ(StorePollingTimes(p), 0);
}

TEST_F(TncDialogs, BarSettingsRaiseTheirMinimaAndANewTimerClearsTheHistories) {
    PulsGraphs& g = ThePulsGraphs();
    g.Append(1, 77);
    PulsSettings p = LoadPulsSettings();
    // 3 is raised to 10 and 99999 lowered to 4800. The full scale of graph 1 follows the stored
    // value, not the one asked for.
    p.maxCps1 = 3;
    p.maxCps2 = 99999;
    p.pulsTimer = p.pulsTimer;
    StorePulsSettings(p);
    EXPECT_EQ(Cfg().Puls1MaxCps, 10);
    EXPECT_EQ(Cfg().Puls2MaxCps, 4800);
    EXPECT_EQ(g.Graph(1).samples[100], 77);  // same timer: kept
    EXPECT_EQ(g.Graph(1).fullScale, 10);
    // 0 is stored as 1 and counts as a new timer, so the sample of 77 kept by the first store is
    // now gone.
    p.pulsTimer = 0;
    StorePulsSettings(p);
    EXPECT_EQ(Cfg().PulsTimer, 1);
    EXPECT_EQ(g.Graph(1).samples[100], 0);
    EXPECT_EQ(PulsColourTitle(4), "Colour of the throughput bar (Retry-Status)");
    Cfg().TNC3MultiPort = 1;
    EXPECT_EQ(PulsColourTitle(2), "Colour of the throughput bar (Port 2)");
}

}  // namespace
}  // namespace qv::test
