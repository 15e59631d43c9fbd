/*
 * Checks how TNC texts become events, calls and link records, first with plain functions and then
 * through the handlers that store the result in a channel slot. ParseLinkReply fills a LinkRecord
 * and moves the old state into PreviousState when the state changes. The handlers add what depends
 * on the slot: a call already known is kept, statusChanged is raised for the next visit, and
 * channels outside the table are ignored.
 */
#include <gtest/gtest.h>

#include "TrackingFixture.h"
#include "tracking/LinkStatus.h"
#include "tracking/Mailbox.h"
#include "tracking/StatusText.h"

namespace qv::test {
namespace {

struct StatusCase {
    const char* text;
    int event;
    const char* call;
};

TEST(StatusText, ClassifiesAndExtractsTheCall) {
    // Event and call are read independently from the same text. "DISCONNECTED fm" lacks the words
    // "connected to" and so gives no call, while RECONNECTED and VIACONNECTED contain them and
    // still need events of their own. The call ends at the next blank and keeps its SSID.
    const StatusCase cases[] = {
        {"(2) CONNECTED to N0CALL-3 via N0NODE", kEvConnected, "N0CALL-3"},
        {"(2) CONNECTED to N0CALL", kEvConnected, "N0CALL"},
        {"(1) connected to n0low", kEvConnected, "n0low"},
        {"(2) DISCONNECTED fm N0CALL", kEvDisconnected, "----"},
        {"(3) LINK FAILURE with N0QQQ", kEvLinkFailure, "----"},
        {"(2) BUSY fm N0CALL", kEvOtherStatus, "----"},
        {"(2) LINK RESET fm N0CALL", kEvOtherStatus, "----"},
        {"(4) RECONNECTED to N0NODE - 01.02.97 10:11:12", kEvReconnected, "N0NODE"},
        {"(1) VIACONNECTED to N0CALL - 01.02.97 10:11:12", kEvViaConnected, "N0CALL"},
        {"CONNECT REQUEST fm N0AAA", kEvOtherStatus, "----"},
        // Fewer than 15 characters from "connected to" on: no call.
        {"(1) CONNECTED to X", kEvConnected, "----"},
        // A second blank behind "to": the call is empty.
        {"(1) CONNECTED to  N0CALL", kEvConnected, ""},
        // At most 14 characters.
        {"(1) CONNECTED to ABCDEFGHIJKLMNOPQ", kEvConnected, "ABCDEFGHIJKLMN"},
        {"", kEvOtherStatus, "----"},
    };
    for (const StatusCase& c : cases) {
        EXPECT_EQ(ClassifyStatusText(c.text), c.event) << c.text;
        EXPECT_EQ(CallFromStatusText(c.text), c.call) << c.text;
    }
}

TEST(StatusText, NormaliseCallDropsSsidAndPortPrefix) {
    const std::pair<const char*, const char*> cases[] = {
        {"N0CALL-3", "N0CALL"},
        {"1:N0CALL-3", "N0CALL"},
        {"N0CALL", "N0CALL"},
        {"2:N0CALL", "N0CALL"},
        {"", ""},
        {"-5", ""},
    };
    for (auto [in, out] : cases) EXPECT_EQ(NormaliseCall(in), out) << in;
}

TEST(StatusText, TimeTexts) {
    WallTime t{1997, 2, 1, 10, 11, 12, 57};
    EXPECT_EQ(DateTimeStamp(t), "01.02.97 10:11:12");
    // 1 February is day 32; hundredths are cut to tenths.
    EXPECT_EQ(ConnectTimeOf(t), 32 * 864000 + 10 * 36000 + 11 * 600 + 12 * 10 + 5);
    EXPECT_STREQ(LinkStateText(4), "InfoTransfer");
    EXPECT_STREQ(LinkStateText(99), " StatUnknown");
    EXPECT_STREQ(LinkStateText(-1), " StatUnknown");
}

struct ReplyCase {
    const char* reply;
    bool monitor;
    bool accepted;
    LinkRecord after;
};

TEST(LinkReply, AcceptsOnlyTheRightShape) {
    const LinkRecord start{};  // LinkState 16, PreviousState 17
    // A channel reply needs exactly five blanks, a monitor reply exactly one, and every field must
    // be a number that fits 16 bits. The monitor row sets just PendingStatus and UnDisp, so the
    // states stay 16/17. In the second row the state goes from 16, taken as 4, to 0, so
    // PreviousState becomes 4.
    const ReplyCase cases[] = {
        {"0 1 2 3 4 4", false, true, {0, 1, 2, 3, 4, 4, 17}},
        {"0 0 0 0 0 0", false, true, {0, 0, 0, 0, 0, 0, 4}},
        {"1 2", true, true, {1, 2, 0, 0, 0, 16, 17}},
        {"0 0 0 0 0", false, false, start},        // four blanks
        {"0 0 0 0 0 0 0", false, false, start},    // six blanks
        {"0  0 0 0 0", false, false, start},       // five blanks, a field empty
        {"0 0 0 0 0 x", false, false, start},      // not a number
        {"0 0 0 0 0 70000", false, false, start},  // beyond 16 bits
        {"1 2 3", true, false, start},
        {"", false, false, start},
        {"INVALID CHANNEL NUMBER", false, false, start},
    };
    for (const ReplyCase& c : cases) {
        // A fresh copy for each row; a refused reply has to leave it unchanged.
        LinkRecord l = start;
        EXPECT_EQ(ParseLinkReply(c.reply, c.monitor, l), c.accepted) << c.reply;
        EXPECT_EQ(l.PendingStatus, c.after.PendingStatus) << c.reply;
        EXPECT_EQ(l.UnDisp, c.after.UnDisp) << c.reply;
        EXPECT_EQ(l.UnSent, c.after.UnSent) << c.reply;
        EXPECT_EQ(l.UnAck, c.after.UnAck) << c.reply;
        EXPECT_EQ(l.Retry, c.after.Retry) << c.reply;
        EXPECT_EQ(l.LinkState, c.after.LinkState) << c.reply;
        EXPECT_EQ(l.PreviousState, c.after.PreviousState) << c.reply;
    }
}

TEST(LinkReply, PreviousStateFollowsTheClampedState) {
    // One record runs through all the steps, so their order matters. The states go 16, 0, 1, 4, 8,
    // 0, and PreviousState moves only when the clamped state does, which keeps the 1 of our link
    // setup through the step to 8.
    LinkRecord l{};
    const std::pair<const char*, int> steps[] = {
        {"0 0 0 0 0 0", 4},                      // 16 counts as 4
        {"0 0 0 0 1 1", 0},                      // a link setup of ours
        {"0 0 0 0 0 4", 1}, {"0 0 0 0 0 8", 1},  // 8 clamps to 4: no change
        {"0 0 0 0 0 0", 4},
    };
    for (auto [reply, previous] : steps) {
        ASSERT_TRUE(ParseLinkReply(reply, false, l));
        EXPECT_EQ(l.PreviousState, previous) << reply;
    }
}

class ReplyTest : public TrackingTest {};

TEST_F(ReplyTest, WrongReplyIsStoredRawButCountsNothing) {
    // The hold counts refused replies too: 2 becomes 1 with the first reply and 0 with the second,
    // which has just four blanks, while UnDisp keeps its 3. The third reply finds 0 and leaves it
    // there.
    Slot(2).ctextHold = 2;
    OnLinkQueryReply(2, "0 3 0 0 0 4");
    EXPECT_EQ(Slot(2).link.UnDisp, 3);
    OnLinkQueryReply(2, "0 9 0 0 4");
    EXPECT_EQ(Slot(2).link.UnDisp, 3);
    EXPECT_EQ(Slot(2).rawLinkReply, "0 9 0 0 4");
    EXPECT_EQ(Slot(2).ctextHold, 0);
    OnLinkQueryReply(2, "0 0 0 0 0 4");
    EXPECT_EQ(Slot(2).ctextHold, 0);  // never below 0
}

TEST_F(ReplyTest, LinkResetIsIgnoredUnlessShown) {
    // Until ShowLinkReset is set, the text is dropped before it touches the slot, so even
    // statusText keeps its start value.
    OnLinkStatusText(1, "(1) LINK RESET fm N0CALL");
    EXPECT_EQ(Slot(1).statusChanged, 0);
    EXPECT_EQ(Slot(1).statusText, "(1) UNKNOWN");
    Cfg().ShowLinkReset = 1;
    OnLinkStatusText(1, "(1) LINK RESET fm N0CALL");
    EXPECT_EQ(Slot(1).statusChanged, 1);
    EXPECT_EQ(Slot(1).statusText, "(1) LINK RESET fm N0CALL");
    EXPECT_EQ(Slot(1).call, "----");
}

TEST_F(ReplyTest, ConnectQueryReplies) {
    // A link: the call from the reply when unknown, Unknown becomes Active.
    OnConnectQueryReply(1, "N0CCC via N0BBB");
    EXPECT_EQ(Slot(1).call, "N0CCC");
    EXPECT_EQ(Slot(1).connectPath, "N0CCC via N0BBB");
    EXPECT_EQ(Slot(1).connectOrigin, kOriginActive);
    EXPECT_EQ(Slot(1).statusText, "(1) N0CCC");
    EXPECT_EQ(Slot(1).statusChanged, 2);
    EXPECT_EQ(Slot(1).startupQuery, 0);

    // No link.
    OnConnectQueryReply(2, "CHANNEL NOT CONNECTED");
    EXPECT_EQ(Slot(2).call, "disc");
    EXPECT_EQ(Slot(2).connectPath, "disc");
    EXPECT_EQ(Slot(2).windowTitle, "(2) CHANNEL NOT CONNECTED");
    EXPECT_EQ(Slot(2).connectOrigin, kOriginNotConnected);
    EXPECT_EQ(Slot(2).statusText, "(2) CHANNEL NOT CONNECTED");

    // Later replies keep a known call and leave the status alone.
    Slot(1).statusChanged = 0;
    Slot(1).connectOrigin = kOriginPassive;
    OnConnectQueryReply(1, "N0DDD");
    EXPECT_EQ(Slot(1).call, "N0CCC");
    EXPECT_EQ(Slot(1).connectOrigin, kOriginPassive);
    EXPECT_EQ(Slot(1).statusChanged, 0);
}

TEST_F(ReplyTest, OwnCallReplyIsKeptAndShown) {
    OnOwnCallReply(3, "N0AAA-15");
    EXPECT_EQ(Slot(3).reportedOwnCall, "N0AAA-15");
    EXPECT_EQ(env.bus.Count(WM_QV_CHANNEL_STATE), 1u);
}

TEST_F(ReplyTest, MailboxByPrefixOrBoxType) {
    // The port prefix is taken off before the comparison, and case counts: "1:DB0ABC-8" passes,
    // "db0abc" does not.
    const std::pair<const char*, bool> cases[] = {
        {"DB0ABC", true},  {"1:DB0ABC-8", true}, {"db0abc", false},
        {"N0CALL", false}, {"GB7XYZ", true},     {"", false},
    };
    for (auto [call, box] : cases) EXPECT_EQ(IsMailboxStation(1, call), box) << call;
    // The second way to qualify. The hook answers by channel, so the same call is a mailbox on
    // channel 1 and none on channel 2.
    TheTrackingHooks().userRecordHasBoxType = [](int ch) { return ch == 1; };
    EXPECT_TRUE(IsMailboxStation(1, "N0CALL"));
    EXPECT_FALSE(IsMailboxStation(2, "N0CALL"));
}

TEST_F(ReplyTest, OutOfRangeChannelsAreIgnored) {
    OnLinkStatusText(7, "(7) CONNECTED to N0CALL");
    OnLinkStatusText(-1, "x");
    OnConnectQueryReply(200, "N0CALL");
    OnLinkQueryReply(5, "0 0 0 0 0 4");
    OnOwnCallReply(11, "N0AAA");
    // The fixture's table has channels 0 to 4, so 5 is the first one out of range. The loop runs
    // up to kMaxSlots to catch a stray write behind the used slots as well.
    for (int ch = 0; ch < kMaxSlots; ++ch) EXPECT_EQ(Slot(ch).statusChanged, 0);
}

}  // namespace
}  // namespace qv::test
