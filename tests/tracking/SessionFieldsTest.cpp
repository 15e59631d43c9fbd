/*
 * Checks the short texts that are made from a channel's slot: status line, transfer tag, remote
 * indicator and progress line. Each test sets slot fields by hand and compares the exact string,
 * padding included. The progress test also feeds send figures through a hook and checks that
 * RefreshProgressTexts posts a notice only when a text has changed.
 */
#include <gtest/gtest.h>

#include "TrackingFixture.h"
#include "tracking/SessionFields.h"

namespace qv::test {
namespace {

class SessionFieldsTest : public TrackingTest {};

TEST_F(SessionFieldsTest, StatusLine) {
    Slot(1).link = {0, 1, 2, 3, 4, 6, 4};
    EXPECT_EQ(StatusLineText(1), "UnDisp:1  UnSent:2  UnAck:3  Retry:4      WaitAck   ");
    Slot(1).link.LinkState = 40;
    // A state number without a name still fills the field: name and padding take 16 characters
    // both times, 6+7+3 and then 4+11+1.
    EXPECT_EQ(StatusLineText(1), "UnDisp:1  UnSent:2  UnAck:3  Retry:4    StatUnknown ");
}

TEST_F(SessionFieldsTest, TransferTagIsTheLastThatApplies) {
    struct Case {
        int log, sevenPlus, goText, autoBin, sendMode;
        const char* tag;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, "\xFA\xFA\xFA"}, {1, 0, 0, 0, 0, "Log"}, {1, 1, 0, 0, 0, "7pl"},
        {1, 0, 1, 0, 0, "Gtx"},          {0, 0, 0, 1, 0, "Bin"}, {1, 0, 0, 1, 1, "Asc"},
        {0, 0, 0, 0, 3, "Asc"},          {0, 0, 0, 0, 5, "Bwt"}, {0, 0, 0, 0, 4, "Btx"},
    };
    for (const Case& c : cases) {
        // All five fields are set anew for each case, so nothing carries over. The row {1, 0, 0,
        // 1, 1} shows a send mode beating both an open log and autoBinActive.
        ChannelSlot& s = Slot(2);
        s.captureOpen = c.log;
        s.sevenPlusActive = c.sevenPlus;
        s.goTextActive = c.goText;
        s.autoBinActive = c.autoBin;
        s.sendMode = static_cast<uint8_t>(c.sendMode);
        EXPECT_EQ(TransferTagText(2), c.tag) << c.tag;
    }
}

TEST_F(SessionFieldsTest, RemoteIndicator) {
    Slot(1).call = "N0CALL";
    EXPECT_EQ(RemoteIndicatorText(1), "R");
    Slot(1).goTextActive = 1;
    EXPECT_EQ(RemoteIndicatorText(1), "r");
    Slot(1).goTextActive = 0;
    Slot(1).call = "DB0BOX";
    EXPECT_EQ(RemoteIndicatorText(1), "r");
    Cfg().Remote[1] = 0;
    EXPECT_EQ(RemoteIndicatorText(1), "\xFA");
}

TEST_F(SessionFieldsTest, ProgressText) {
    ChannelSlot& s = Slot(1);
    // An empty string means that nothing is running, whereas no value means that a transfer runs
    // but its figures cannot be given.
    EXPECT_EQ(BuildProgressText(1), std::string{});
    s.sevenPlusActive = 1;
    s.xferFileName = "FILE.7PL";
    s.expectedSize = 2000;
    s.capturedBytes = 500;
    s.xferStart = static_cast<int32_t>(env.clock.MonotonicMs() / 1000);
    EXPECT_FALSE(BuildProgressText(1).has_value());  // not a second yet
    env.clock.Advance(65000);
    // 500 of 2000 bytes is 25%, and 500 bytes in 65 seconds is 7.69 per second, cut to 7 and not
    // rounded.
    EXPECT_EQ(BuildProgressText(1),
              "RX  FILE.7PL  500/2000 " + TrackResString(5049) + "  25%  01:05  7 cps");
    s.expectedSize = 0;
    EXPECT_FALSE(BuildProgressText(1).has_value());  // size unknown
    s.expectedSize = 2000;
    // A running send wins.
    s.sendMode = 1;
    TheTrackingHooks().sendFigures = [this](int, SendFigures& f) {
        f = {"TEXT.TXT", 300, 600, env.clock.MonotonicMs() - 10000};
        return true;
    };
    EXPECT_EQ(BuildProgressText(1),
              "TX  TEXT.TXT  300/600 " + TrackResString(5049) + "  50%  00:10  30 cps");
    EXPECT_TRUE(ProgressItemWanted(1));
    RefreshProgressTexts();
    EXPECT_EQ(ProgressItemText(1).substr(0, 12), "TX  TEXT.TXT");
    EXPECT_EQ(env.bus.Count(WM_QV_CHANNEL_STATE), 1u);
    RefreshProgressTexts();
    EXPECT_EQ(env.bus.Count(WM_QV_CHANNEL_STATE), 1u);  // unchanged: no notice
}

}  // namespace
}  // namespace qv::test
