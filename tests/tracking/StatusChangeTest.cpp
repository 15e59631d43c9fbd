/*
 * Feeds hand-made TNC replies to the status-change handling and checks the logbook, the hooks and
 * the channel slots afterwards. A text given to OnLinkStatusText marks its slot as changed; the
 * next timer visit works on the mark, writes the log and calls the hooks, which here add a line to
 * calls. Link replies move the old LinkState into PreviousState, and at the end of the passive
 * wait that pair helps to judge who made the connection, so the reply has to come before the wait
 * ends. Entries are checked by column: start stamp at 0, end stamp at 20, channel tag at 39, call
 * at 62.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "TrackingFixture.h"
#include "core/MessageIds.h"
#include "link/HostCommands.h"
#include "support/MainLoop.h"
#include "tracking/ChannelNotice.h"
#include "tracking/LinkStatus.h"
#include "tracking/NodeLine.h"
#include "tracking/StatusText.h"

namespace qv::test {
namespace {

class StatusChangeTest : public TrackingTest {
  protected:
    // The base set-up resets the hooks, so these have to go in after it. The lambdas capture this;
    // the base TearDown takes them out while calls still exists.
    void SetUp() override {
        TrackingTest::SetUp();
        loop.Reset();
        TrackingHooks& h = TheTrackingHooks();
        h.runConnectText = [this](int ch) { calls.push_back("ctext " + std::to_string(ch)); };
        h.playConnectSound = [this](int ch, int ev) {
            calls.push_back("sound " + std::to_string(ch) + " " + std::to_string(ev));
        };
        h.errorAlarm = [this] { calls.push_back("alarm"); };
        h.stopSend = [this](int ch) { calls.push_back("stopSend " + std::to_string(ch)); };
        h.abortCapture = [this](int ch) { calls.push_back("abort " + std::to_string(ch)); };
        h.armAutoClose = [this](int ch, int ticks) {
            calls.push_back("autoClose " + std::to_string(ch) + " " + std::to_string(ticks));
        };
        h.clearRemoteBuffer = [this](int ch) { calls.push_back("remote " + std::to_string(ch)); };
        h.loadStationRecord = [this](int ch, const std::string& call) {
            calls.push_back("station " + std::to_string(ch) + " " + call);
        };
        // A TNC that has answered its start-up queries: no link anywhere.
        for (int ch = 1; ch < 5; ++ch) {
            Slot(ch).startupQuery = 0;
            // A LinkRecord starts at 16/17. From there a reply with state 4 counts as no change,
            // PreviousState stays 17 and the connect is judged active, so an incoming one could
            // not be told apart. From 0/4 the same reply gives 4/0, which is judged passive.
            Slot(ch).link.LinkState = 0;
            Slot(ch).link.PreviousState = 4;
        }
        SetTime(1, 2, 1997, 10, 11, 12);
    }
    bool Called(const std::string& what) {
        return std::find(calls.begin(), calls.end(), what) != calls.end();
    }
    bool Sent(int ch, const std::string& text, int kind) {
        return std::find(sent.begin(), sent.end(), SentCmd{ch, text, kind}) != sent.end();
    }
    // The main timer up to and including its next status-change visit.
    void Visit() { loop.RunTicks(Cfg().CtrlTimer + 1); }
    // Ticks the wait down without the timer. A connect loads passiveWait with PassiveConWait, so
    // this many ticks lead to the decision; a second round after it changes nothing.
    void RunPassiveWait(int ch) {
        for (int i = 0; i < Cfg().PassiveConWait; ++i) PassiveConnectTick(ch);
    }
    std::vector<std::string> calls;
    MainLoop loop{env.bus};
};

// The two link replies take the slot from 0/4 to 1/0 and then to 4/1. PreviousState 1 is the trace
// of our own link setup; it makes the decision active, so no connect text goes out.
TEST_F(StatusChangeTest, OutgoingConnectIsActiveAndLogged) {
    NoteOutgoingConnect(3, "2m");
    OnLinkQueryReply(3, "0 0 0 0 1 1");  // link setup
    OnLinkStatusText(3, "(3) CONNECTED to N0CALL");
    OnLinkQueryReply(3, "0 0 0 0 0 4");
    Visit();

    EXPECT_EQ(Slot(3).statusChanged, 0);
    EXPECT_EQ(Slot(3).connectionEvent, kEvConnected);
    EXPECT_TRUE(Sent(3, "c", AnsConnect));
    EXPECT_TRUE(Called("sound 3 0"));
    EXPECT_TRUE(Called("station 3 N0CALL"));
    EXPECT_EQ(Slot(3).connectTime, ConnectTimeOf(1, 2, 10, 11, 12));
    EXPECT_EQ(Slot(3).passiveWait, Cfg().PassiveConWait);
    std::string entry = Lines(Log()).back();
    EXPECT_TRUE(IsOpenEntry(entry, 3));
    EXPECT_EQ(entry.substr(53, 8), "      2m");
    EXPECT_EQ(entry.substr(62), "N0CALL ");

    RunPassiveWait(3);
    EXPECT_EQ(Slot(3).connectOrigin, kOriginActive);
    EXPECT_FALSE(Called("ctext 3"));
}

TEST_F(StatusChangeTest, IncomingConnectIsPassiveAndGetsTheConnectText) {
    OnLinkStatusText(2, "(2) CONNECTED to N0CALL");
    Visit();
    // The link state is asked at once after a connect.
    EXPECT_GT(Slot(2).linkQueryCounter, Cfg().ESCLTimeStdBy);
    OnLinkQueryReply(2, "0 0 0 0 0 4");
    RunPassiveWait(2);
    EXPECT_EQ(Slot(2).connectOrigin, kOriginPassive);
    EXPECT_TRUE(Called("ctext 2"));
    // Only once.
    calls.clear();
    RunPassiveWait(2);
    EXPECT_FALSE(Called("ctext 2"));
}

// The timer does not run between the six texts, so one visit has to work them all off. If a slot
// kept just the newest text, the earlier connects would be lost and the counts would fall short of
// three.
TEST_F(StatusChangeTest, TextsFasterThanTheVisitsAreEachProcessedInOrder) {
    // Three connects and disconnects between two visits: each connect has its
    // own entry, closed by its own disconnect.
    for (int i = 0; i < 3; ++i) {
        OnLinkStatusText(3, "(3) CONNECTED to N0CALL");
        OnLinkStatusText(3, "(3) DISCONNECTED fm N0CALL");
    }
    Visit();
    int closed = 0, open = 0;
    for (const std::string& l : Lines(Log())) {
        // Header lines are shorter than an entry, and substr(39, 3) throws on a line of fewer than
        // 39 characters.
        if (l.size() < 42) continue;
        closed += l.substr(39, 3) == "(3)";
        open += IsOpenEntry(l, 3);
    }
    EXPECT_EQ(closed, 3);
    EXPECT_EQ(open, 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "sound 3 0"), 3);  // every connect
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "sound 3 1"), 3);  // every disconnect
    EXPECT_EQ(Slot(3).statusChanged, 0);
}

TEST_F(StatusChangeTest, DisconnectClosesAndResets) {
    OnLinkStatusText(3, "(3) CONNECTED to N0CALL");
    Visit();
    // Set by hand, so that the checks for 0 and kOriginUnknown below show that the visit resets
    // them.
    Slot(3).ctextHold = 5;
    Slot(3).connectOrigin = kOriginPassive;
    SetTime(1, 2, 1997, 11, 0, 0);
    OnLinkStatusText(3, "(3) DISCONNECTED fm N0CALL");
    EXPECT_EQ(Slot(3).call, "----");
    Visit();
    std::string entry = Lines(Log()).back();
    // Columns 17 to 41: a separator of three characters, the end stamp of 17, two blanks and the
    // tag. Round brackets mark a closed entry, braces an open one.
    EXPECT_EQ(entry.substr(17, 25), " - 01.02.97 11:00:00  (3)");
    EXPECT_TRUE(Sent(3, "I N0AAA", AnsLog));
    EXPECT_TRUE(Called("autoClose 3 80"));
    EXPECT_TRUE(Called("stopSend 3"));
    EXPECT_TRUE(Called("abort 3"));
    EXPECT_TRUE(Called("remote 3"));
    EXPECT_TRUE(Called("sound 3 1"));
    EXPECT_EQ(Slot(3).ctextHold, 0);
    EXPECT_EQ(Slot(3).connectOrigin, kOriginUnknown);
    EXPECT_EQ(Slot(3).windowTitle, "(3) DISCONNECTED fm N0CALL");
    EXPECT_GE(loop.Count(WM_XFER_CHANGED), 1u);
}

struct JudgeCase {
    uint16_t state, previous, hold;
    const char* call;
    int event;
    bool active;
};

TEST_F(StatusChangeTest, PassiveDecisionRules) {
    // The first row, 4/0 with an ordinary call and no hold, is the passive base case. The last
    // three rows change one input each, the hold, the call or the event, and each change alone
    // turns the answer to active.
    const JudgeCase cases[] = {
        {4, 0, 0, "N0CALL", kEvConnected, false},  // straight from 0 to a link: they called
        {0, 4, 0, "N0CALL", kEvConnected, true},   // gone again
        {0, 0, 0, "N0CALL", kEvConnected, false},
        {1, 0, 0, "N0CALL", kEvConnected, true},  // our link setup
        {4, 1, 0, "N0CALL", kEvConnected, true},
        {4, 17, 0, "N0CALL", kEvConnected, true},  // link found at program start
        {4, 16, 0, "N0CALL", kEvConnected, true},
        {4, 0, 3, "N0CALL", kEvConnected, true},  // connect text sent lately
        {4, 0, 0, "DB0BOX", kEvConnected, true},  // mailbox
        {4, 0, 0, "N0CALL", kEvViaConnected, true},
    };
    for (const JudgeCase& c : cases) {
        // The slot is reused from row to row, so all five inputs are written each time.
        ChannelSlot& s = Slot(1);
        s.link.LinkState = c.state;
        s.link.PreviousState = c.previous;
        s.ctextHold = c.hold;
        s.call = c.call;
        s.connectionEvent = c.event;
        EXPECT_EQ(JudgedActive(1), c.active) << c.state << "/" << c.previous << " " << c.call;
    }
}

TEST_F(StatusChangeTest, ConnectTextHoldRunsOutWithLinkReplies) {
    // Each link reply lowers the hold by one. Eight replies bring it to 0, and the jump from 0 to
    // 4 is judged passive again.
    ArmConnectTextHold(1);
    EXPECT_EQ(Slot(1).ctextHold, 8);
    for (int i = 0; i < 8; ++i) OnLinkQueryReply(1, "0 0 0 0 0 0");
    OnLinkStatusText(1, "(1) CONNECTED to N0CALL");
    Visit();
    OnLinkQueryReply(1, "0 0 0 0 0 4");
    RunPassiveWait(1);
    EXPECT_EQ(Slot(1).connectOrigin, kOriginPassive);

    ResetChannelTable(5);
    // In this round just two replies come before the decision, so the hold is still above 0. The
    // states again go from 0/4 to 4/0, which leaves the hold as the one reason for calling this
    // connect active.
    Slot(2).link = {0, 0, 0, 0, 0, 0, 4};
    ArmConnectTextHold(2);
    OnLinkQueryReply(2, "0 0 0 0 0 0");
    OnLinkStatusText(2, "(2) CONNECTED to N0CALL");
    Visit();
    OnLinkQueryReply(2, "0 0 0 0 0 4");
    RunPassiveWait(2);
    EXPECT_EQ(Slot(2).connectOrigin, kOriginActive);
    EXPECT_FALSE(Called("ctext 2"));
}

// A reconnect has to match an open entry for that station on the same channel. Channel 1 has none
// here, so the event is turned into kEvOtherStatus, the alarm is raised and the logbook stays as
// it was.
TEST_F(StatusChangeTest, ForgedReconnectIsRejectedAndEndsTheVisit) {
    const std::string before = "h\r\n" + FormatLogEntry({}, 2, "N0AAA", " - ", "N0OTHER");
    WriteFile(LogbookPath(), before);
    OnLinkStatusText(1, "(1) RECONNECTED to N0NODE - 01.02.97 10:11:12");
    // This channel comes later in the visit than channel 1, so its flag shows that the visit ended
    // with the rejection.
    OnLinkStatusText(4, "(4) BUSY fm N0CALL");
    Visit();
    EXPECT_EQ(Slot(1).connectionEvent, kEvOtherStatus);
    EXPECT_TRUE(Called("alarm"));
    EXPECT_FALSE(Called("stopSend 1"));
    EXPECT_EQ(Log(), before);
    EXPECT_EQ(Slot(4).statusChanged, 1);  // handled on the next visit
    Visit();
    EXPECT_EQ(Slot(4).statusChanged, 0);

    // A reconnect back to a station that has an open entry on the channel.
    WriteFile(LogbookPath(), before + "\r\n" + FormatLogEntry({}, 1, "N0AAA", " - ", "N0NODE") +
                                 "\r\n" + FormatLogEntry({}, 1, "N0AAA", " - ", "N0FAR (via: x)"));
    calls.clear();
    // Going back to N0NODE closes the onward entry, N0FAR at index 3, and leaves the node's own
    // entry at index 2 open, because that link still stands.
    OnLinkStatusText(1, "(1) RECONNECTED to N0NODE - 01.02.97 10:11:12");
    Visit();
    EXPECT_FALSE(Called("alarm"));
    EXPECT_TRUE(Called("stopSend 1"));
    EXPECT_FALSE(Called("remote 1"));  // no reset for a reconnect
    std::vector<std::string> lines = Lines(Log());
    EXPECT_TRUE(IsOpenEntry(lines[2], 1));
    EXPECT_EQ(lines[3].substr(37, 5), "  (1)");
}

TEST_F(StatusChangeTest, OnwardConnectFromABoxThatForbidsItIsRejected) {
    // The refusal comes before anything is written: no logbook file is created and no passive wait
    // is loaded.
    TheTrackingHooks().boxTypeAllowsOnward = [](int) { return false; };
    OnLinkStatusText(1, "(1) VIACONNECTED to N0CALL - 01.02.97 10:11:12");
    Visit();
    EXPECT_TRUE(Called("alarm"));
    EXPECT_FALSE(std::filesystem::exists(LogbookPath()));
    EXPECT_EQ(Slot(1).passiveWait, 0);
}

// The check compares open entries with the links the TNC reports. It has to wait until every
// channel's state is known, or a link not yet reported would be taken for a vanished one and its
// entry closed.
TEST_F(StatusChangeTest, StartupCheckWaitsForEveryLinkStateThenRestores) {
    WriteFile(LogbookPath(),
              "h\r\n" +
                  FormatLogEntry(WallTime{1997, 1, 31, 9, 8, 7, 0}, 2, "N0AAA", " - ", "N0LIVE-2") +
                  "\r\n" + FormatLogEntry({}, 1, "N0AAA", " - ", "N0GONE"));
    for (int ch = 1; ch < 5; ++ch) Slot(ch).link = LinkRecord{};  // 16/17: nothing known yet
    for (int ch = 1; ch < 5; ++ch) Slot(ch).startupQuery = 1;     // hostmode reached
    OnConnectQueryReply(1, "CHANNEL NOT CONNECTED");
    OnLinkQueryReply(1, "0 0 0 0 0 0");
    OnConnectQueryReply(2, "N0LIVE-2 via N0DIGI");
    // Here 16/17 becomes 4/17: 16 counts as 4, so the state has not changed and the 17 stays. That
    // 17 marks a link found at start-up, and JudgedActive below answers active because of it.
    OnLinkQueryReply(2, "0 0 0 0 0 4");
    OnConnectQueryReply(3, "CHANNEL NOT CONNECTED");
    OnLinkQueryReply(3, "0 0 0 0 0 0");
    OnConnectQueryReply(4, "CHANNEL NOT CONNECTED");
    EXPECT_EQ(Slot(2).statusText, "(2) N0LIVE-2");
    Visit();
    EXPECT_FALSE(StartupCheckDone());  // channel 4 still StatUnknown
    OnLinkQueryReply(4, "0 0 0 0 0 0");
    Visit();
    ASSERT_TRUE(StartupCheckDone());
    EXPECT_EQ(Slot(2).call, "N0LIVE-2");
    EXPECT_EQ(Slot(2).connectTime, ConnectTimeOf(31, 1, 9, 8, 7));
    std::vector<std::string> lines = Lines(Log());
    EXPECT_TRUE(IsOpenEntry(lines[1], 2));
    EXPECT_EQ(lines[2][20], '?');
    EXPECT_TRUE(Sent(1, "I N0AAA", AnsLog));
    EXPECT_FALSE(Sent(2, "I N0AAA", AnsLog));
    // The link found at start-up never gets a connect text.
    EXPECT_TRUE(JudgedActive(2));
    // Once per run.
    WriteFile(LogbookPath(), "h\r\n" + FormatLogEntry({}, 3, "N0AAA", " - ", "N0X"));
    OnConnectQueryReply(3, "CHANNEL NOT CONNECTED");
    // The same value a start-up reply leaves in the flag. The visit looks at the channel again,
    // yet the new entry must stay open although channel 3 has no link.
    Slot(3).statusChanged = 2;
    Visit();
    EXPECT_TRUE(IsOpenEntry(Lines(Log())[1], 3));
}

TEST_F(StatusChangeTest, PostponedStartupCheckRunsFromTheMainTimer) {
    // The program's own timer only visits flagged channels: a check that was
    // postponed at the last start-up reply must still run once the TNC has
    // handed everything over.
    Cfg().Wait4TncEmpty = 1;
    WriteFile(LogbookPath(), "h\r\n" + FormatLogEntry({}, 1, "N0AAA", " - ", "N0GONE"));
    for (int ch = 1; ch < 5; ++ch) {
        Slot(ch).link = LinkRecord{};
        Slot(ch).startupQuery = 1;
        OnConnectQueryReply(ch, "CHANNEL NOT CONNECTED");
        // All states are known by now; it is the UnDisp of 3 on channel 2 that holds the check
        // back while Wait4TncEmpty is set.
        OnLinkQueryReply(ch, ch == 2 ? "0 3 0 0 0 0" : "0 0 0 0 0 0");  // frames waiting
    }
    // Two timer rounds without a result show that the check is held back and not merely late,
    // since the same two rounds are enough once the frames are fetched.
    loop.RunTicks(2 * (Cfg().CtrlTimer + 1));
    EXPECT_FALSE(StartupCheckDone());
    OnLinkQueryReply(2, "0 0 0 0 0 0");  // fetched
    loop.RunTicks(2 * (Cfg().CtrlTimer + 1));
    EXPECT_TRUE(StartupCheckDone());
    EXPECT_EQ(Lines(Log())[1][20], '?');
}

// The display runs one query behind: a reply is stored when it arrives, and the next
// QueryLinkState compares it with shownLinkReply and posts notices if they differ. An equal reply
// posts nothing.
TEST_F(StatusChangeTest, LinkQueryRefreshesTheStatusLine) {
    QueryLinkState(2);
    EXPECT_TRUE(Sent(2, "l", AnsLink));
    env.bus.Take();
    OnLinkQueryReply(2, "0 1 2 3 0 4");
    QueryLinkState(2);  // the reply of the previous query differs from the one shown
    auto posts = env.bus.Take();
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].to, ChannelWindow(2));
    EXPECT_EQ(posts[0].mp2 & kNoticeStatusLine, MParam(kNoticeStatusLine));
    EXPECT_EQ(posts[1].to.role, WinRole::Control);
    EXPECT_EQ(Slot(2).shownLinkReply, "0 1 2 3 0 4");
    QueryLinkState(2);
    EXPECT_EQ(env.bus.Take().size(), 0u);
}

TEST_F(StatusChangeTest, OnwardThroughANodeAndBack) {
    // Our connect to the node, then onward to a station and back.
    NoteOutgoingConnect(1, " - ");
    OnLinkStatusText(1, "(1) CONNECTED to N0NODE");
    Visit();
    // This reply fills connectPath, which the onward entry later quotes in its brackets.
    OnConnectQueryReply(1, "N0NODE via N0DIGI");
    OnLinkQueryReply(1, "0 0 0 0 0 4");
    RunPassiveWait(1);
    ASSERT_EQ(Slot(1).connectOrigin, kOriginActive);

    ASSERT_TRUE(InspectNodeLine(1, "*** connected to N0FAR"));
    Visit();
    std::vector<std::string> lines = Lines(Log());
    // Four header lines and two entries: index 4 is the link to the node, index 5 the onward one.
    // Both are open, since the second runs over the first.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_TRUE(IsOpenEntry(lines[4], 1));
    EXPECT_TRUE(IsOpenEntry(lines[5], 1));
    EXPECT_EQ(lines[5].substr(62), "N0FAR (via: N0NODE via N0DIGI) ");
    EXPECT_EQ(Slot(1).call, "N0FAR");

    ASSERT_TRUE(InspectNodeLine(1, "*** reconnected to N0NODE"));
    Visit();
    EXPECT_FALSE(Called("alarm"));
    lines = Lines(Log());
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_TRUE(IsOpenEntry(lines[4], 1));
    EXPECT_EQ(lines[5].substr(37, 5), "  (1)");

    OnLinkStatusText(1, "(1) DISCONNECTED fm N0NODE");
    Visit();
    lines = Lines(Log());
    EXPECT_EQ(lines[4].substr(37, 5), "  (1)");
}

}  // namespace
}  // namespace qv::test
