/*
 * Checks what happens when received data is announced to a session window. Each call takes one run
 * from the channel's ring, feeds it to the window and returns its length, with beeps, log, pop-up
 * and button mark as side effects. The fake window counts or collects what it is given, and the
 * fixture resets the global tables, settings and rings before each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/RBuf.h"
#include "display/SessionNotice.h"
#include "support/Fakes.h"

namespace qv {
namespace {

struct Window : ISessionWindowOps {
    bool visible = true;
    int popups = 0, marks = 0;
    std::string fed, logged;
    bool IsVisible() override { return visible; }
    void PopUp() override {
        ++popups;
        // Visible from now on, so later notices find the window open.
        visible = true;
    }
    void Feed(std::string_view run, int) override { fed.append(run); }
    void MarkButtonNew() override { ++marks; }
    void AppendToLog(std::string_view run) override { logged.append(run); }
};

class SessionNoticeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetChannelTable(5);
        SetDefaults(1024, 768);
        ResetRBufs();
        Cfg().SoundEnabled = 1;
        Cfg().DataClick[1] = 0;
        Cfg().BellTime[1] = 80;
        // Channel 1 is thus in the background, which its button mark depends on.
        CurrentChannel() = 2;
    }
    test::FakeEnv env;
};

TEST_F(SessionNoticeTest, OneRunPerNoticeWithBellsAndStandbyReload) {
    WriteRBufText(1, "a\ab\a", kColRx);
    WriteRBufText(1, "echo", kColTx);
    Window w;
    // The two writes differ in colour and come out as two runs, so the first call returns 4 and
    // leaves the echo in the ring.
    EXPECT_EQ(ReadRBufNotice(1, w), 4);
    EXPECT_EQ(w.fed, "a\ab\a");
    // One beep for each BEL, lasting BellTime; the BELs also stay in the text fed to the window.
    EXPECT_EQ(env.sound.beeps, (std::vector<std::pair<int, int>>{{1000, 80}, {1000, 80}}));
    EXPECT_EQ(Channels().slot[1].activity.load(), kAktiv);
    // Each unit of StandbyTime is worth 40 counts.
    EXPECT_EQ(Channels().slot[1].standbyCountdown.load(), Cfg().StandbyTime * 1000 / 25);
    EXPECT_EQ(w.marks, 1);  // not the current channel
    EXPECT_EQ(DataArrivedFlag().load(), 1);
    EXPECT_EQ(ReadRBufNotice(1, w), 4);
    EXPECT_EQ(w.fed, "a\ab\aecho");
    EXPECT_EQ(ReadRBufNotice(1, w), 0);  // empty ring
}

TEST_F(SessionNoticeTest, NoBellDuringAutoBinAndPopUpWithAutoPopup) {
    Channels().slot[1].autoBinActive = 1;
    WriteRBufText(1, "\a\a", kColRx);
    Window w;
    w.visible = false;
    Cfg().AutoPopup[1] = 1;
    Cfg().PopupClick[1] = 1;
    ReadRBufNotice(1, w);
    EXPECT_EQ(w.popups, 1);
    EXPECT_EQ(env.sound.beeps,
              (std::vector<std::pair<int, int>>{{2000, 60}, {2100, 60}}));  // the pop-up beep only
    Cfg().AutoPopup[1] = 0;
    w.visible = false;
    WriteRBufText(1, "x", kColRx);
    ReadRBufNotice(1, w);
    EXPECT_EQ(w.popups, 1);
}

TEST_F(SessionNoticeTest, LogOnlyWithoutCaptureAndMonitorMarksNoButton) {
    Channels().slot[1].captureOpen = 1;
    WriteRBufText(1, "log me", kColRx);
    Window w;
    ReadRBufNotice(1, w);
    EXPECT_EQ(w.logged, "log me");
    Channels().slot[1].sevenPlusActive = 1;
    // The capture is still open, but while sevenPlusActive is set the run stays out of the log.
    WriteRBufText(1, "7plus", kColRx);
    ReadRBufNotice(1, w);
    EXPECT_EQ(w.logged, "log me");
    // The reads on channel 1 may have set the flag; it must be clear for the monitor check to mean
    // anything.
    DataArrivedFlag() = 0;
    WriteRBufText(0, "fm X to Y", kColInfo);
    Window m;
    ReadRBufNotice(0, m);
    EXPECT_EQ(m.marks, 0);
    EXPECT_EQ(DataArrivedFlag().load(), 0);
    EXPECT_EQ(ReadRBufNotice(99, m), 0);  // not a slot
}

}  // namespace
}  // namespace qv
