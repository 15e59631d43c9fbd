/*
 * Drives the main timer, the away detector and the second pacer step by step and checks the exact
 * tick or millisecond at which something happens. MainTimer reads channel state from the shared
 * channel table and its intervals from the configuration, and calls out through the jobs
 * interface, which a recording stub stands in for here. Most tests run up to the last quiet tick,
 * check that nothing has happened, then take one tick more. The port node test uses the engine's
 * real jobs with the shared heard list and settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "config/Settings.h"
#include "control/EngineTimerJobs.h"
#include "control/MainTimer.h"
#include "core/ChannelTable.h"
#include "display/HeardList.h"

namespace qv {
namespace {

// Records the calls the tests look at and leaves the others empty. The log holds text with the
// channel number, so one comparison covers kind, channel and order; queries are counted per
// channel.
struct Jobs : IMainTimerJobs {
    bool allowed = true;
    std::vector<std::string> log;
    std::map<int, int> linkQueries;
    int invalidations = 0, refreshes = 0;
    bool PollingAllowed() override { return allowed; }
    void GeneralPollStep(bool) override {}
    void PollChannel(int, bool) override {}
    bool RingFull(int) override { return false; }
    bool ServeGeneralPollMark(int, bool) override { return false; }
    void GeneralPollRetime(bool) override {}
    void PendingChange(int) override {}
    void PassiveConnectCountdown(int) override {}
    bool StatusChange(int ch) override {
        log.push_back("status " + std::to_string(ch));
        // The job takes the mark back itself, and the test for status changes counts on a single
        // report in 31 ticks.
        Channels().slot[ch].statusChanged = 0;
        return true;
    }
    void SendLinkQuery(int ch) override { ++linkQueries[ch]; }
    void AutoCloseWindow(int ch, bool reset) override {
        log.push_back("close " + std::to_string(ch) + (reset ? " reset" : ""));
    }
    void InvalidateMonitor() override { ++invalidations; }
    void PeriodicRefresh() override { ++refreshes; }
    void PaceSend(int ch) override { log.push_back("pace " + std::to_string(ch)); }
    void RestoreTitle() override { log.push_back("title"); }
    void DetectPortNodes() override { log.push_back("aqd"); }
};

class MainTimerTest : public ::testing::Test {
  protected:
    // Gives each test fresh channels. Channel 0 is the monitor, and those not set to active count
    // as standby.
    void SetUp() override { ResetChannelTable(5); }
    MainTimer timer;
    Jobs jobs;
    MainTimerConfig cfg;
};

// An interval of 10 gives a query every 12 ticks, so 24 ticks bring two on the active channel. In
// standby 30 gives 32, which the 8 further ticks reach.
TEST_F(MainTimerTest, LinkQueryEveryIntervalPlusTwoTicksByActivity) {
    cfg.esclTime = 10;
    cfg.esclTimeStdBy = 30;
    Channels().slot[1].activity = kAktiv;
    Channels().slot[1].standbyCountdown = 1000;
    for (int i = 0; i < 24; ++i) timer.Tick(jobs, cfg);
    EXPECT_EQ(jobs.linkQueries[1], 2);  // ticks 12 and 24
    EXPECT_EQ(jobs.linkQueries[2], 0);  // standby: every 32
    for (int i = 0; i < 8; ++i) timer.Tick(jobs, cfg);
    EXPECT_EQ(jobs.linkQueries[2], 1);
    // Uses count because the index operator would itself create an entry for channel 0.
    EXPECT_EQ(jobs.linkQueries.count(0), 0u);  // never on the monitor channel
    // The input line's "ask now" mark.
    Channels().slot[3].linkQueryCounter = 99999;
    timer.Tick(jobs, cfg);
    // One query came at tick 32 with the other standby channels, the second from the mark at tick
    // 33.
    EXPECT_EQ(jobs.linkQueries[3], 2);
    jobs.allowed = false;  // no polling, no queries
    Channels().slot[4].linkQueryCounter = 99999;
    timer.Tick(jobs, cfg);
    // Still the one from tick 32: the mark does not get past the ban on polling.
    EXPECT_EQ(jobs.linkQueries[4], 1);
}

TEST_F(MainTimerTest, StandbyAfterCountdown) {
    Channels().slot[1].activity = kAktiv;
    // At 25 ms a tick, 25 seconds make 1000 ticks. The channel is still active after the 1000th
    // and changes at the 1001st.
    Channels().slot[1].standbyCountdown = 1000;  // StandbyTime 25
    for (int i = 0; i < 1000; ++i) timer.Tick(jobs, cfg);
    EXPECT_EQ(Channels().slot[1].activity.load(), kAktiv);
    timer.Tick(jobs, cfg);
    EXPECT_EQ(Channels().slot[1].activity.load(), kStandby);
}

// Both channels are armed, but only channel 2 has the option set, so channel 3 runs out without a
// call. The 80th tick closes the window, and the 100 after it show that the countdown fires once.
TEST_F(MainTimerTest, AutoCloseAfterDelayOnlyWithAutoClose) {
    cfg.autoClose[2] = true;
    timer.ArmAutoClose(2, 80);
    timer.ArmAutoClose(3, 80);
    for (int i = 0; i < 79; ++i) timer.Tick(jobs, cfg);
    EXPECT_TRUE(jobs.log.empty());
    timer.Tick(jobs, cfg);
    EXPECT_EQ(jobs.log, (std::vector<std::string>{"close 2 reset"}));
    for (int i = 0; i < 100; ++i) timer.Tick(jobs, cfg);
    EXPECT_EQ(jobs.log.size(), 1u);
}

// The control refresh comes one tick after its interval: none within 30 ticks, one at the 31st. A
// channel in send mode is paced at every tick, hence 31 entries for channel 4.
TEST_F(MainTimerTest, PeriodicJobsAndStatusChanges) {
    cfg.mhdTimer = 20;
    cfg.ctrlTimer = 30;
    Channels().slot[2].statusChanged = 1;
    Channels().slot[4].sendMode = 1;
    for (int i = 0; i < 30; ++i) timer.Tick(jobs, cfg);
    EXPECT_EQ(jobs.invalidations, 1);
    EXPECT_EQ(jobs.refreshes, 0);
    timer.Tick(jobs, cfg);
    EXPECT_EQ(jobs.refreshes, 1);
    EXPECT_EQ(std::count(jobs.log.begin(), jobs.log.end(), "status 2"), 1);
    EXPECT_EQ(std::count(jobs.log.begin(), jobs.log.end(), "pace 4"), 31);
}

TEST_F(MainTimerTest, FlyOverTitleComesBackAfterItsCountdownAndANewHelpStartsItAgain) {
    timer.ArmFlyOver(120);
    for (int i = 0; i < 100; ++i) timer.Tick(jobs, cfg);
    timer.ArmFlyOver(120);  // the pointer moved on to another button
    // Had the second arming not started the count again, the title would have come back 20 ticks
    // into this loop.
    for (int i = 0; i < 119; ++i) timer.Tick(jobs, cfg);
    EXPECT_TRUE(jobs.log.empty());
    timer.Tick(jobs, cfg);
    EXPECT_EQ(jobs.log, (std::vector<std::string>{"title"}));
    for (int i = 0; i < 300; ++i) timer.Tick(jobs, cfg);
    EXPECT_EQ(jobs.log.size(), 1u);
    timer.ArmFlyOver(0);  // a zero time-out still gives the title back, at the next tick
    timer.Tick(jobs, cfg);
    EXPECT_EQ(jobs.log.size(), 2u);
}

TEST_F(MainTimerTest, AutoQrgDetectorEveryAqdTimerPlusOneTicksOnlyWhenActive) {
    cfg.aqdTimer = 200;
    // 402 ticks are two full periods of 201, so the 201 ticks needed after switching on are the
    // same whether or not the count runs while the detector is off.
    for (int i = 0; i < 402; ++i) timer.Tick(jobs, cfg);
    EXPECT_TRUE(jobs.log.empty());
    cfg.aqdActive = true;
    for (int i = 0; i < 200; ++i) timer.Tick(jobs, cfg);
    EXPECT_TRUE(jobs.log.empty());
    timer.Tick(jobs, cfg);
    EXPECT_EQ(jobs.log.size(), 1u);
    for (int i = 0; i < 402; ++i) timer.Tick(jobs, cfg);
    EXPECT_EQ(std::count(jobs.log.begin(), jobs.log.end(), "aqd"), 3);
}

// The star marks the digipeater that repeated the frame, so N1DIGI without one is not taken and
// port 2 keeps OLD2. AQDnoSSID decides whether the suffix is cut: N1NODE-3 is stored as N1NODE,
// later DIGIA-2 in full. The heard list is shared, so it is cleared at both ends.
TEST(AutoQrgDetector, HeardNodesBecomeThePortsDigisAndAPortHeardNoMoreKeepsItsName) {
    ClearMheard();
    Settings& s = Cfg();
    s.AQDnoSSID = 1;
    s.AQDdigi1 = "";
    s.AQDdigi2 = "OLD2";
    RecordHeard("1:fm N0X to N0Y via N1NODE-3* ctl I00^ pid F0");
    RecordHeard("1:fm N0Z to N0Y via N1DIGI ctl UI^");  // not through a digipeater
    EngineJobs().DetectPortNodes();
    EXPECT_EQ(s.AQDdigi1.str(), "N1NODE");
    EXPECT_EQ(s.AQDdigi2.str(), "OLD2");
    s.AQDnoSSID = 0;
    RecordHeard("fm CALLA to CALLB via DIGIA-2* ctl UI^");  // no port digit: port 0, in AQDdigi1
    EngineJobs().DetectPortNodes();
    EXPECT_EQ(s.AQDdigi1.str(), "DIGIA-2");
    ClearMheard();
}

TEST(AwayDetectorTest, AwayAfterTimeoutBackOnLargeMove) {
    AwayDetector d;
    int ctx = 1;
    OneSecondIn in;
    in.ctxAutoChange = true;
    in.ctxTimeOut = 120;
    in.ctxWakeUpDelta = 10;
    in.pointer = {100, 100};
    // Comes before Reload and so is not one of the 120 ticks counted below. Context 1 means
    // present and 2 away; Tick changes the caller's variable.
    d.Tick(in, ctx);
    d.Reload(120);
    for (int i = 0; i < 119; ++i) d.Tick(in, ctx);
    EXPECT_EQ(ctx, 1);
    auto out = d.Tick(in, ctx);
    EXPECT_EQ(ctx, 2);
    EXPECT_TRUE(out.redraw);
    in.pointer = {105, 105};  // small move
    d.Tick(in, ctx);
    EXPECT_EQ(ctx, 2);
    // 25 further in one direction, beyond the delta of 10, whereas the step of 5 before it was not
    // enough to end the absence.
    in.pointer = {130, 105};
    out = d.Tick(in, ctx);
    EXPECT_EQ(ctx, 1);
    EXPECT_TRUE(out.redraw);
}

TEST(AwayDetectorTest, TypingKeepsThePresenceAndTheCountdownStartsAtStartUp) {
    AwayDetector d;
    d.Start(1, true, 5);
    EXPECT_EQ(d.Countdown(), 5);
    int ctx = 1;
    OneSecondIn in;
    in.ctxAutoChange = true;
    in.ctxTimeOut = 5;
    for (int i = 0; i < 4; ++i) d.Tick(in, ctx);
    // Without the keys this fifth tick would switch to away. It starts the count again and is
    // itself the first of the new five, so three more ticks keep the presence and the fourth ends
    // it.
    in.keyActivity = true;  // no pointer move, but keys
    d.Tick(in, ctx);
    in.keyActivity = false;
    for (int i = 0; i < 3; ++i) d.Tick(in, ctx);
    EXPECT_EQ(ctx, 1);
    d.Tick(in, ctx);
    EXPECT_EQ(ctx, 2);
    AwayDetector off;
    off.Start(2, true, 5);  // away already, or without the automatic change: no countdown
    EXPECT_EQ(off.Countdown(), 0);
    off.Start(1, false, 5);
    EXPECT_EQ(off.Countdown(), 0);
}

TEST(AwayDetectorTest, TopModes) {
    AwayDetector d;
    int ctx = 0;
    OneSecondIn in;
    in.topMode = 1;
    EXPECT_FALSE(d.Tick(in, ctx).raiseControl);
    in.dataArrived = true;
    auto out = d.Tick(in, ctx);
    EXPECT_TRUE(out.raiseControl && out.clearDataArrived);
    // dataArrived is still set here, which shows that mode 0 ignores it. Mode 2 below raises the
    // window without any data, while mode 1 waits for it.
    in.topMode = 0;
    EXPECT_FALSE(d.Tick(in, ctx).raiseControl);
    in.topMode = 2;
    in.dataArrived = false;
    EXPECT_TRUE(d.Tick(in, ctx).raiseControl);
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// Ticks every 200 ms (the general poll) at each phase against the second:
// the second keeps within 950..1050 ms of the one before, and after some
// seconds it no longer wakes the thread on its own.
TEST(SecondPacerTest, JoinsTheTicksWithinItsSlackAndKeepsItsCadence) {
    for (int64_t phase = 0; phase < 200; phase += 10) {
        SecondPacer second;
        second.Start(0);
        int64_t nextTick = phase, last = 0;
        int seconds = 0, aloneAfterTenSeconds = 0;
        for (int64_t now = 0; now <= 60000;) {
            now = second.WakeAt(nextTick);
            // The pacer may ask to wake before the next tick, for the second alone. Only a wake
            // that reaches nextTick counts as a tick and moves it on by 200.
            const bool tick = now >= nextTick;
            if (tick) nextTick += 200;
            // nextTick has already moved on when this wake is a tick, so the tick's own time is
            // passed instead.
            if (second.Take(now, tick ? now : nextTick)) {
                if (seconds > 0) {
                    EXPECT_GE(now - last, 950) << phase << " at " << now;
                    EXPECT_LE(now - last, 1050) << phase << " at " << now;
                }
                // A second taken alone sets the next one 1025 ms later, which shifts it by 25 ms
                // against the 200 ms ticks. Eight such steps cover the whole gap between two
                // ticks, so ten seconds are enough to meet one.
                if (!tick && now > 10000) ++aloneAfterTenSeconds;
                last = now;
                ++seconds;
            }
        }
        EXPECT_GE(seconds, 58) << phase;
        EXPECT_EQ(aloneAfterTenSeconds, 0) << phase;
    }
}

TEST(SecondPacerTest, WithoutTicksItWakesEverySecondAndAHeldUpThreadStartsAnew) {
    SecondPacer second;
    second.Start(0);
    // So far ahead that no tick comes near the times used here.
    constexpr int64_t kNoTick = int64_t{1} << 40;
    EXPECT_EQ(second.WakeAt(kNoTick), 1000);
    EXPECT_FALSE(second.Take(900, kNoTick));
    EXPECT_TRUE(second.Take(1000, kNoTick));
    EXPECT_EQ(second.Due(), 2025) << "alone, it moves towards the ticks by the slack";
    EXPECT_TRUE(second.Take(9000, kNoTick));  // a message box held the thread
    // 9000 is long past the 2025 that was due. The seconds missed are dropped and the next is
    // counted from now, without the 25 ms added after the punctual one.
    EXPECT_EQ(second.Due(), 10000);
    EXPECT_FALSE(second.Take(9001, kNoTick)) << "one second per wake, no catching up";
}

}  // namespace
}  // namespace qv
