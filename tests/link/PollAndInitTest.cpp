// Polling cycle, TNC start file and the TNC status dialog's logic.
#include "LinkFixture.h"
#include "core/MessageIds.h"
#include "link/HostCommands.h"
#include "link/TncInit.h"
#include "link/TncStatusDialog.h"
#include "link/V24Thread.h"

namespace qv::test {
namespace {

class PollTest : public LinkTest {
  protected:
    void SetUp() override {
        LinkTest::SetUp();
        Channels().flags.HostmodeReady = 1;
        Channels().flags.InHostmode = 1;
    }
    // Ticks at which "g" went out on a channel, over n ticks.
    std::vector<int> PollTicks(int channel, int ticks) {
        std::vector<int> at;
        for (int t = 1; t <= ticks; ++t) {
            loop.Tick();
            for (auto& e : TakeQueue())
                if (e.channel == channel && Payload(e) == "g") at.push_back(t);
        }
        return at;
    }
    int GeneralPolls(int ticks, const std::function<void(int)>& each = {}) {
        int polls = 0;
        for (int t = 1; t <= ticks; ++t) {
            if (each) each(t);
            loop.Tick();
            for (auto& e : TakeQueue()) polls += e.channel == 255;
        }
        return polls;
    }
};

TEST_F(PollTest, NormalHostmodePollsEachChannelAtItsClassInterval) {
    Cfg().TimStdby[1] = 30;
    auto at = PollTicks(1, 70);
    EXPECT_EQ(at, (std::vector<int>{32, 64}));  // every interval + 2 ticks
    Channels().slot[2].activity = kBusy;
    Channels().slot[2].standbyCountdown = 100;  // busy for the whole run
    Channels().slot[2].pollCounter = 0;
    Cfg().TimBusy[2] = 6;
    EXPECT_EQ(PollTicks(2, 16), (std::vector<int>{8, 16}));
    // 999 after own data: polled at the next tick.
    Channels().slot[3].pollCounter = 999;
    EXPECT_EQ(PollTicks(3, 1), (std::vector<int>{1}));
    EXPECT_GE(loop.Count(WM_READ_RBUF), 3u);
}

TEST_F(PollTest, NothingIsPolledWithoutHostmodeOrWithFewFreeSlots) {
    for (int ch = 0; ch < 5; ++ch) Channels().slot[ch].pollCounter = 999;
    Channels().flags.HostmodeReady = 0;
    loop.Tick();
    EXPECT_TRUE(TakeQueue().empty());
    Channels().flags.HostmodeReady = 1;
    for (int i = 0; i < 146; ++i) SendHostCmd(1, "x", false, AnsLog);  // 4 free
    for (int ch = 0; ch < 5; ++ch) Channels().slot[ch].pollCounter = 999;
    loop.Tick();
    EXPECT_EQ(TakeQueue().size(), 146u);
}

TEST_F(PollTest, FullRingIsNotPolled) {
    for (int i = 0; i < 799; ++i) WriteRBuf(1, 'x', 0);
    Channels().slot[1].pollCounter = 999;
    loop.Tick();
    for (auto& e : TakeQueue()) {
        EXPECT_NE(e.channel, 1);
    }
}

TEST_F(PollTest, ExtendedHostmodeAsksEveryXHostTimerTicks) {
    Channels().flags.XHostActive = 1;
    Cfg().XHostTimer = 8;
    EXPECT_EQ(GeneralPolls(32), 4);
    // Class pace only drains rings in extended hostmode: no "g".
    for (int ch = 0; ch < 5; ++ch) Channels().slot[ch].pollCounter = 999;
    loop.Tick();
    for (auto& e : TakeQueue()) {
        EXPECT_EQ(e.channel, 255);
    }
}

TEST_F(PollTest, MarkedChannelIsPolledAndTheNextGeneralPollComesSooner) {
    Channels().flags.XHostActive = 1;
    Cfg().XHostTimer = 8;
    Cfg().XHostMaxPoll = 1;
    std::vector<int> pollTicks;
    for (int t = 1; t <= 12; ++t) {
        if (t == 8) Channels().slot[2].generalPollMarks = 1;  // as if "G" said channel 2
        loop.Tick();
        for (auto& e : TakeQueue()) {
            if (e.channel == 255) pollTicks.push_back(t);
            if (e.channel == 2) {
                EXPECT_EQ(t, 8);
            }
        }
    }
    EXPECT_EQ(pollTicks, (std::vector<int>{8, 10}));
}

TEST_F(PollTest, AChannelWhosePollBroughtAFrameIsAskedAgainAtOnce) {
    Cfg().TimStdby[1] = 30;
    Cfg().TimStdby[2] = 30;
    ChannelSlot& s = Channels().slot[1];
    // What counts as a frame left behind: link status, monitor and data; not
    // "nothing" (0) nor a command answer (1, 2).
    struct Case {
        std::vector<uint8_t> answer;
        uint32_t counted;
    } cases[] = {{{1, 0}, 0}, {{1, 1, 0}, 0}, {{1, 3, 'C', 0}, 1}, {{1, 7, 1, 'a', 'b'}, 1}};
    for (const Case& c : cases) {
        const uint32_t before = s.backlogFrames;
        Feed(c.answer);
        ASSERT_TRUE(ReceiveFrame());
        EXPECT_EQ(s.backlogFrames - before, c.counted) << int(c.answer[1]);
    }
    s.backlogServed = s.backlogFrames;
    Drain(1);
    for (bool xhost : {false, true}) {
        Channels().flags.XHostActive = xhost;
        s.pollCounter = 0;
        ++s.backlogFrames;
        ++s.backlogFrames;  // two answers before the tick: still one poll,
        // and one at the tick after, to wait behind the first
        EXPECT_EQ(PollTicks(1, 10), (std::vector<int>{1, 2})) << xhost;
        ++s.backlogFrames;
        EXPECT_EQ(PollTicks(1, 3), (std::vector<int>{1, 2})) << "and again after the next frame";
    }
    EXPECT_TRUE(PollTicks(2, 20).empty()) << "other channels keep their interval";
}

TEST_F(PollTest, APollStillWaitingIsNotQueuedAgainUnlessSomethingWentBehindIt) {
    // Three ticks in which V24Thread takes nothing: the channel's polls
    // (by backlog, class interval or general-poll mark) stay one, and a
    // frame of our own behind the waiting poll gets a poll of its own.
    struct Case {
        const char* what;
        bool xhost;
        std::function<void(ChannelSlot&, int tick)> each;
        std::vector<std::string> queued;  // what waits for channel 1, in order
    } cases[] = {
        {"backlog", false, [](ChannelSlot& s, int) { ++s.backlogFrames; }, {"g"}},
        {"interval", false, [](ChannelSlot& s, int) { s.pollCounter = 999; }, {"g"}},
        {"marks", true, [](ChannelSlot& s, int) { s.generalPollMarks = 1; }, {"g"}},
        {"own data",
         false,
         [](ChannelSlot& s, int tick) {
             s.pollCounter = 999;
             if (tick == 2) SendHostData(1, "hello", false);
         },
         {"g", "hello", "g"}},
    };
    for (const Case& c : cases) {
        Channels().flags.XHostActive = c.xhost;
        ChannelSlot& s = Channels().slot[1];
        for (int tick = 1; tick <= 3; ++tick) {
            c.each(s, tick);
            loop.Tick();
        }
        std::vector<std::string> queued;
        for (auto& e : TakeQueue())
            if (e.channel == 1) queued.push_back(Payload(e));
        EXPECT_EQ(queued, c.queued) << c.what;
        s.generalPollMarks = 0;
        s.backlogServed = s.backlogFrames;
    }
    // The general poll likewise: one waits while V24Thread is busy.
    Channels().flags.XHostActive = 1;
    Cfg().XHostTimer = 8;
    int general = 0;
    loop.RunTicks(40);
    for (auto& e : TakeQueue()) general += e.channel == 255;
    EXPECT_EQ(general, 1);
    EXPECT_EQ(GeneralPolls(8), 1) << "once taken, the next follows at its time";
}

class InitTest : public LinkTest {};

TEST_F(InitTest, StartFileLines) {
    Cfg().DispCmd = 1;
    struct Case {
        const char* line;
        int channel;  // -1: nothing sent
        const char* payload;
        int16_t kind;
    } cases[] = {
        {"[05]M IUSC", 5, "M IUSC", AnsNone},
        {"[10] T 30", 10, " T 30", AnsNone},
        {"[00]M N", -1, "", 0},
        {"[AB]M N", -1, "", 0},  // (A-'0')*10+(B-'0') = 188
        {"[05]", 0, "[05]", AnsLog},
        {"#comment", 0, "#comment", AnsLog},
        {"# comment", -1, "", 0},
        {"", -1, "", 0},
        {"I N0AAA", 0, "I N0AAA", AnsLog},
    };
    for (const Case& c : cases) {
        SendTncFileLine(c.line);
        auto q = TakeQueue();
        if (c.channel < 0) {
            EXPECT_TRUE(q.empty()) << c.line;
            continue;
        }
        ASSERT_EQ(q.size(), 1u) << c.line;
        EXPECT_EQ(q[0].channel, c.channel) << c.line;
        EXPECT_EQ(Payload(q[0]), c.payload);
        EXPECT_EQ(q[0].answerKind, c.kind);
    }
    EXPECT_EQ(DrainText(0), "* [05]\n* #comment\n* I N0AAA\n");
}

TEST_F(InitTest, OwnConnectCommandsArmTheConnectTextHold) {
    // Whatever sends it (start file, RECON, a dialog), our own connect must
    // not be taken for a station calling us.
    Cfg().CntNoCTEXT = 8;
    struct Case {
        const char* line;
        int channel;
        int hold;
    } cases[] = {
        {"[01]C DB0XYZ", 1, 8}, {"[02]c db0xyz v dig", 2, 8}, {"[03]C", 3, 0},
        {"[04]CO", 4, 0},       {"[04]K DB0XYZ", 4, 0},       {"C DB0XYZ", 0, 0},
    };
    for (const Case& c : cases) {
        SendTncFileLine(c.line);
        EXPECT_EQ(Channels().slot[c.channel].ctextHold, c.hold) << c.line;
    }
    TakeQueue();
}

TEST_F(InitTest, StartFileWithCrLfAndLongLines) {
    TempDir dir;
    std::string longLine(100, 'a');
    WriteFile(dir.File("TNC.INI"), "T 30\r\n" + longLine + "\n[02]K\r\n");
    ASSERT_TRUE(SendTncFile(dir.File("TNC.INI")));
    auto q = TakeQueue();
    ASSERT_EQ(q.size(), 4u);
    EXPECT_EQ(Payload(q[0]), "T 30");
    EXPECT_EQ(Payload(q[1]), std::string(80, 'a'));
    EXPECT_EQ(Payload(q[2]), std::string(20, 'a'));
    EXPECT_EQ(q[3].channel, 2);
    EXPECT_FALSE(SendTncFile(dir.File("NONE.INI")));
    ASSERT_EQ(env.ui.calls.size(), 1u);
    EXPECT_EQ(env.ui.calls[0].caption, dir.File("NONE.INI"));
}

TEST_F(InitTest, InitialiseQueuesTheProcedureAloneUnlessOneRuns) {
    SendHostCmd(1, "old", false, AnsLog);
    Channels().flags.HostmodeReady = 1;
    ASSERT_TRUE(QueueTncProcedure(QkResync));
    EXPECT_EQ(Channels().flags.HostmodeReady.load(), 0);
    auto q = TakeQueue();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].kind, QkResync);
    Channels().flags.SyncBusy = 1;
    EXPECT_FALSE(QueueTncProcedure(QkHostmodeOn));
    EXPECT_TRUE(TakeQueue().empty());
}

TEST_F(InitTest, DialogInitialisesTheTncOncePerRun) {
    TempDir dir;
    WriteFile(dir.File("TNC.INI"), "M IUSC\n");
    Cfg().TncIniFile = dir.File("TNC.INI");
    Cfg().MyCl[0] = "N0AAA";
    Cfg().TNCDateTime = 1;
    std::vector<std::string> first;
    {
        TncStatusDialog dlg;
        EXPECT_EQ(V24State().dialogOpen.load(), 1);
        dlg.OnFirstPaint();
        EXPECT_EQ(Channels().flags.StatusDlgReady.load(), 1);
        dlg.OnSyncStep(1);
        dlg.OnSyncStep(8);
        EXPECT_TRUE(dlg.CloseRequested());
        EXPECT_EQ(dlg.IconId(), 268);
        for (auto& e : TakeQueue()) first.push_back(std::to_string(e.channel) + Payload(e));
    }
    EXPECT_EQ(V24State().dialogOpen.load(), 0);
    EXPECT_EQ(Channels().flags.StatusDlgReady.load(), 0);
    EXPECT_EQ(Channels().flags.TncInitialised.load(), 1);
    std::vector<std::string> expected = {"1c", "1l", "2c", "2l", "3c", "3l", "4c", "4l"};
    expected.push_back(first[8]);  // K time
    expected.push_back(first[9]);  // K date
    for (const char* s : {"0I N0AAA", "0i", "0M IUSC", "1i", "2i", "3i", "4i"})
        expected.push_back(s);
    EXPECT_EQ(first, expected);
    EXPECT_EQ(first[8].substr(0, 3), "0K ");
    EXPECT_EQ(env.sound.beeps.size(), 4u);  // the hostmode melody
    for (int ch = 1; ch < 5; ++ch) EXPECT_EQ(Channels().slot[ch].startupQuery, 1);

    // A resync later: queries again, but no clock, own call or start file.
    TncStatusDialog again;
    again.OnSyncStep(4);
    std::vector<std::string> second;
    for (auto& e : TakeQueue()) second.push_back(std::to_string(e.channel) + Payload(e));
    EXPECT_EQ(second, (std::vector<std::string>{"1c", "1l", "2c", "2l", "3c", "3l", "4c", "4l",
                                                "1i", "2i", "3i", "4i"}));
}

TEST_F(InitTest, CloseMarkAndCancel) {
    TncStatusDialog dlg;
    EXPECT_EQ(dlg.IconId(), 260);
    V24State().dialogCloseMark = 1;
    for (int i = 0; i < 18; ++i) dlg.OnTimer();
    EXPECT_FALSE(dlg.CloseRequested());
    dlg.OnTimer();  // the 20th count
    EXPECT_TRUE(dlg.CloseRequested());

    TncStatusDialog running;
    Channels().flags.SyncBusy = 1;
    running.OnCancel();
    EXPECT_EQ(Channels().flags.SyncAbort.load(), 1);
    EXPECT_FALSE(running.CancelEnabled());
    EXPECT_FALSE(running.CloseRequested());  // waits for step 6
    running.OnSyncStep(6);
    EXPECT_TRUE(running.CloseRequested());
    // Nothing running (the queue refused the entry): Cancel closes at once.
    Channels().flags.SyncBusy = 0;
    TncStatusDialog idle;
    idle.OnCancel();
    EXPECT_TRUE(idle.CloseRequested());
}

TEST_F(InitTest, CancelBeforeV24ThreadTookTheProcedureDropsIt) {
    // V24Thread is still busy with an earlier frame: the procedure waits in
    // the queue, and it would clear SyncAbort when it starts. A hostmode that
    // was on polls again: nothing else would ever allow it.
    Channels().flags.InHostmode = 1;
    Channels().flags.HostmodeReady = 1;
    ASSERT_TRUE(QueueTncProcedure(QkHostmodeOn));
    EXPECT_EQ(Channels().flags.HostmodeReady.load(), 0);
    TncStatusDialog dlg;
    dlg.OnCancel();
    EXPECT_TRUE(dlg.CloseRequested());
    EXPECT_TRUE(TakeQueue().empty());
    EXPECT_EQ(Channels().flags.HostmodeReady.load(), 1);
    // Taken by V24Thread before the click: the procedure itself sets it.
    ASSERT_TRUE(QueueTncProcedure(QkHostmodeOn));
    TxEntry taken;
    ASSERT_TRUE(TakeTxEntry(taken));
    TncStatusDialog late;
    late.OnCancel();
    EXPECT_EQ(Channels().flags.HostmodeReady.load(), 0);
    // A late click after hostmode was reached keeps the initialisation.
    TncStatusDialog done;
    done.OnSyncStep(4);
    Channels().flags.SyncAbort = 0;
    done.OnCancel();
    EXPECT_EQ(Channels().flags.SyncAbort.load(), 0);
    EXPECT_FALSE(TakeQueue().empty());
}

}  // namespace
}  // namespace qv::test
