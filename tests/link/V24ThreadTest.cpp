// V24Thread against the scripted TNC over the in-memory pair, on the real
// clock.
#include <cstdlib>

#include "LinkFixture.h"
#include "ScriptedTnc.h"
#include "core/MessageIds.h"
#include "link/HostCommands.h"
#include "link/TncInit.h"
#include "link/V24Thread.h"

namespace qv::test {
namespace {

// Runs the real V24Thread against a ScriptedTnc at the far end of the link. Results show up in
// flags, status messages and the frames the TNC recorded.
class V24Test : public LinkTest {
  protected:
    void SetUp() override {
        LinkTest::SetUp();
        TheEnv().clock = &SystemClock();
        Cfg().TncInitDelay = 5;
        // Tries times delay bounds the wait for an answer: 5 x 20 ms = 100 ms before a silent TNC
        // counts as lost.
        Cfg().PipeMaxRetry = 5;
        Cfg().PipeRetrDelay = 20;
        // Opened again after the settings above, so that the connection starts with them; tests
        // that change PipeMaxRetry repeat this.
        CloseTnc();
        ASSERT_TRUE(OpenTnc());
        Channels().flags.StatusDlgReady = 1;
        tnc = std::make_unique<ScriptedTnc>(*peer);
    }
    void TearDown() override {
        Channels().flags.SyncAbort = 1;  // ends an endless start
        WriteFrameBuf(QkExit, 0, 0, 0, nullptr, AnsLog);
        // V24Thread ends first, as it may still wait for an answer. The TNC goes before the base
        // class cleans up, because its own thread reads the peer end by reference.
        EXPECT_TRUE(JoinV24Thread(5000));
        tnc.reset();
        LinkTest::TearDown();
    }
    // Counts sleeps instead of reading a clock, so a false condition takes at least ms: 5000 gives
    // 1000 sleeps. The check after the loop catches a change during the last sleep.
    static bool WaitFor(const std::function<bool()>& cond, int ms = 5000) {
        for (int waited = 0; waited < ms; waited += 5) {
            if (cond()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return cond();
    }
    // Empties the message bus: sync steps are returned, WM_COMMAND values are appended to
    // commands. Call it before looking at commands; a second call yields just what was posted
    // since.
    std::vector<int> Steps() {
        std::vector<int> steps;
        for (auto& p : env.bus.Take())
            if (p.msg == WM_SYNC_STEP)
                steps.push_back(static_cast<int>(p.mp1));
            else if (p.msg == WM_COMMAND)
                commands.push_back(static_cast<int>(p.mp1));
        return steps;
    }
    // A failed ASSERT leaves this helper alone, and the caller goes on. Frame counts in the tests
    // allow for two frames sent by the start itself.
    void StartInHostmode() {
        tnc->hostmode = true;
        ASSERT_TRUE(QueueTncProcedure(QkHostmodeCheck));
        ResumeV24Thread();
        ASSERT_TRUE(WaitFor([] { return Channels().flags.HostmodeReady != 0; }));
        EXPECT_EQ(Channels().flags.V24Alive.load(), 1);
    }

    std::unique_ptr<ScriptedTnc> tnc;
    std::vector<int> commands;
};

TEST_F(V24Test, AnEndWithoutTheShutdownSequenceStopsTheThreadInsteadOfAborting) {
    // As when the display goes away and the toolkit ends the process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Code 3 must survive the static destructors: a std::thread destroyed while joinable calls
    // std::terminate, and the child would then die by a signal.
    EXPECT_EXIT(
        {
            StartInHostmode();
            std::exit(3);
        },
        ::testing::ExitedWithCode(3), "");
}

// The TNC begins in terminal mode and switches on ESC, JHOST1 and a carriage return, so
// HostmodeReady shows that the start sequence got through.
TEST_F(V24Test, HostmodeStartFromTerminalMode) {
    ASSERT_TRUE(QueueTncProcedure(QkHostmodeOn));
    ResumeV24Thread();
    ASSERT_TRUE(WaitFor([] { return Channels().flags.HostmodeReady != 0; }));
    EXPECT_TRUE(tnc->hostmode);
    EXPECT_GE(tnc->escapes.load(), 1);
    EXPECT_EQ(Channels().flags.XHostActive.load(), 1);
    EXPECT_EQ(Channels().flags.SyncBusy.load(), 0);
    auto steps = Steps();
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), 7);
    EXPECT_EQ(steps.back(), 8);
    EXPECT_EQ(commands, std::vector<int>{static_cast<int>(kCmdHostmodeReached)});
    EXPECT_EQ(status.LastCode("TNC XHOST"), 1);
}

TEST_F(V24Test, CheckOnATncInHostmodeSendsNoStartSequence) {
    // Makes the TNC answer the channel 255 poll with code 2 and an error text. The check then ends
    // with step 4, not with 8 as in the next test.
    tnc->xhost = false;
    StartInHostmode();
    EXPECT_EQ(tnc->escapes.load(), 0);
    EXPECT_EQ(Channels().flags.XHostActive.load(), 0);
    auto steps = Steps();
    EXPECT_EQ(steps, (std::vector<int>{1, 4}));
    EXPECT_EQ(tnc->Frames().front(), "0:1:jhost");
}

TEST_F(V24Test, CheckAfterACancelledStartIsNotAborted) {
    Channels().flags.SyncAbort = 1;  // left by the Cancel of an earlier start
    StartInHostmode();
    EXPECT_EQ(Steps(), (std::vector<int>{1, 8}));
    EXPECT_EQ(commands, std::vector<int>{static_cast<int>(kCmdHostmodeReached)});
}

TEST_F(V24Test, PolledFramesLandInTheRightRings) {
    StartInHostmode();
    // Queued before the polls, as the TNC hands out an answer when a "g" arrives. Code 7 has a
    // length byte one below the count, so 2 announces three bytes; code 4 ends at the zero byte.
    tnc->Pending(2, {2, 7, 2, 'h', 'i', '\r'});
    tnc->Pending(0, {0, 4, 'f', 'm', ' ', 'X', 0});
    SendHostCmd(2, "g", false, AnsLog);
    SendHostCmd(0, "g", false, AnsLog);
    SendHostCmd(1, "g", false, AnsLog);
    ASSERT_TRUE(WaitFor([] { return CheckRBuf(0) > 0 && TxQueueEmpty(); }));
    // Two frames of the start plus three polls. Channel 1 has nothing pending, so its bare answer
    // 1, 0 must leave its ring empty.
    ASSERT_TRUE(WaitFor([this] { return tnc->Frames().size() >= 5; }));
    EXPECT_EQ(DrainText(2), "hi\r");
    auto runs = Drain(0);
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs[0].first, 4);
    EXPECT_EQ(CheckRBuf(1), 0);
}

TEST_F(V24Test, LostTncIsReportedAndResyncRecovers) {
    StartInHostmode();
    Steps();
    commands.clear();
    tnc->silent = true;
    SendHostCmd(1, "g", false, AnsLog);
    ASSERT_TRUE(WaitFor([this] { return status.Count("TNC noSync") == 2; }));
    EXPECT_EQ(Channels().flags.HostmodeReady.load(), 0);
    EXPECT_EQ(Channels().flags.InHostmode.load(), 0);
    Steps();
    EXPECT_EQ(commands, std::vector<int>{static_cast<int>(kCmdTncLost)});
    EXPECT_EQ(env.sound.beeps, (std::vector<std::pair<int, int>>{{400, 50}, {200, 50}}));
    // Nothing is polled any more.
    loop.Tick();
    EXPECT_TRUE(TxQueueEmpty());

    tnc->silent = false;
    // Leaves the frame 1, 1, 199 begun: it needs 3 + 199 + 1 = 203 bytes and has three, so the TNC
    // swallows 200 more before it answers. The resync has to fill that gap.
    tnc->LoseStep(200);
    ASSERT_TRUE(QueueTncProcedure(QkResync));
    ASSERT_TRUE(WaitFor([] { return Channels().flags.HostmodeReady != 0; }));
    auto steps = Steps();
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps[0], 3);
    EXPECT_EQ(steps.back(), 8);
}

TEST_F(V24Test, SuppressedLossIsNotReported) {
    StartInHostmode();
    Channels().flags.NoSyncSuppressed = 1;  // the quit sequence runs
    tnc->silent = true;
    SendHostCmd(1, "g", false, AnsLog);
    ASSERT_TRUE(WaitFor([this] { return TxQueueEmpty() && tnc->Frames().size() >= 3; }));
    // Nothing signals that a report stayed away, so the test sleeps well past the 100 ms answer
    // limit.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_EQ(status.Count("TNC noSync"), 0);
    EXPECT_EQ(Channels().flags.HostmodeReady.load(), 1);
}

TEST_F(V24Test, CancelEndsAnEndlessStart) {
    tnc->deaf = true;
    ASSERT_TRUE(QueueTncProcedure(QkHostmodeOn));
    ResumeV24Thread();
    ASSERT_TRUE(WaitFor([this] { return tnc->escapes == 0 && Channels().flags.SyncBusy != 0; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Channels().flags.SyncAbort = 1;
    ASSERT_TRUE(WaitFor([] { return Channels().flags.SyncBusy == 0; }));
    auto steps = Steps();
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back(), 6);
    EXPECT_EQ(Channels().flags.HostmodeReady.load(), 0);
    Cfg().XHostMode = 1;
    loop.Tick();
    EXPECT_TRUE(TxQueueEmpty());
}

// The exit entry travels in the same queue as the frames: the three before it are sent, the one
// behind it is not. TearDown joins again, which must also succeed after the thread has ended.
TEST_F(V24Test, ExitEntryLetsEarlierFramesGoFirst) {
    StartInHostmode();
    size_t before = tnc->Frames().size();
    for (int i = 0; i < 3; ++i) SendHostData(1, "x", false);
    WriteFrameBuf(QkExit, 0, 0, 0, nullptr, AnsLog);
    SendHostData(1, "never", false);
    ASSERT_TRUE(JoinV24Thread(5000));
    EXPECT_EQ(Channels().flags.V24Alive.load(), 0);
    auto frames = tnc->Frames();
    EXPECT_EQ(frames.size(), before + 3);
    EXPECT_EQ(frames.back(), "1:0:x");
    EXPECT_EQ(status.Count("V24Thread exit"), 1);
}

TEST_F(V24Test, ResponseTimeSamplesForAnsweredKindsOnly) {
    StartInHostmode();
    Cfg().TncRespTimeWanted = 1;
    // Marks the slots so that an untouched one can be told from a sample. New samples enter at the
    // end: two answered polls fill the last two, and the AnsNone frame must leave the third from
    // the end at 9999.
    for (auto& s : V24State().respTime) s = 9999;
    SendHostCmd(1, "g", false, AnsLog);
    SendHostCmd(5, "x", false, AnsNone);
    SendHostCmd(2, "g", false, AnsLog);
    ASSERT_TRUE(WaitFor([this] { return TxQueueEmpty() && tnc->Frames().size() >= 5; }));
    ASSERT_TRUE(WaitFor([] { return V24State().respTime[kRespHistory - 2] != 9999; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(V24State().respTime[kRespHistory - 3].load(), 9999);
    EXPECT_LT(V24State().respTime[kRespHistory - 1].load(), 100);
}

TEST_F(V24Test, ReopenFromAnotherThreadIsCarriedOutByTheV24Thread) {
    StartInHostmode();
    int before = opens;
    EXPECT_TRUE(ReopenTnc());
    // Checked without a wait: ReopenTnc has to return after the reopening is done, not when it is
    // merely requested.
    EXPECT_EQ(opens, before + 1);
    SendHostCmd(1, "g", false, AnsLog);
    ASSERT_TRUE(WaitFor([] { return TxQueueEmpty(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(status.Count("TNC noSync"), 0);
}

TEST_F(V24Test, ReopenDuringAnExchangeIsNoLossOfSync) {
    Cfg().PipeMaxRetry = 100;  // a long wait for the answer, to reopen inside it
    CloseTnc();
    ASSERT_TRUE(OpenTnc());
    StartInHostmode();
    // The reopened connection is a new one, to a TNC in hostmode; the answer
    // to the frame on the old one never comes.
    MemoryPair fresh = MakeMemoryPair();
    auto freshLink = std::shared_ptr<MemoryEnd>(std::move(fresh.link));
    // Declared after fresh, so it is destroyed first and its thread stops while the peer end still
    // exists.
    ScriptedTnc next(*fresh.peer);
    next.hostmode = true;
    tnc->silent = true;
    size_t before = tnc->Frames().size();
    SendHostCmd(1, "g", false, AnsLog);
    // The old TNC has the frame now, so the reopen falls within the 100 x 20 ms = 2 s that the
    // thread waits for its answer.
    ASSERT_TRUE(WaitFor([&] { return tnc->Frames().size() > before; }));
    SetTransportFactory([freshLink, this](bool, const std::string&) -> std::unique_ptr<ITransport> {
        return std::make_unique<Forward>(freshLink, &transportReads);
    });
    EXPECT_TRUE(ReopenTnc());
    SendHostCmd(2, "g", false, AnsLog);
    ASSERT_TRUE(WaitFor([&] { return !next.Frames().empty(); }));
    EXPECT_EQ(next.Frames().front(), "2:1:g");
    EXPECT_EQ(status.Count("TNC noSync"), 0);
    EXPECT_EQ(Channels().flags.HostmodeReady.load(), 1);
}

TEST_F(V24Test, CloseWhileTheThreadRunsLeavesItItsConnection) {
    // The end of the program when V24Thread did not end in time: the handle
    // must not vanish under its reads and writes.
    StartInHostmode();
    CloseTnc();
    EXPECT_TRUE(TncIsOpen());
    size_t before = tnc->Frames().size();
    SendHostCmd(1, "g", false, AnsLog);
    ASSERT_TRUE(WaitFor([&] { return tnc->Frames().size() > before && TxQueueEmpty(); }));
    // Longer than the 100 ms answer limit, so a connection lost by the close would have been
    // reported.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(status.Count("TNC noSync"), 0);
}

TEST_F(V24Test, LeavingHostmode) {
    StartInHostmode();
    WriteFrameBuf(QkHostmodeOff, 0, 0, 0, nullptr, AnsLog);
    ASSERT_TRUE(WaitFor([] { return Channels().flags.HostmodeLeft != 0; }));
    // The TNC records a frame before it leaves hostmode, so after this wait JHOST 0 is already in
    // its list.
    ASSERT_TRUE(WaitFor([this] { return !tnc->hostmode; }));
    EXPECT_EQ(Channels().flags.HostmodeReady.load(), 0);
    EXPECT_EQ(tnc->Frames().back(), "0:1:JHOST 0");
}

TEST_F(V24Test, LeavingNowGoesAheadOfFramesThatASilentTncNeverAnswers) {
    Cfg().PipeMaxRetry = 1000;  // 20 s for each answer
    CloseTnc();
    ASSERT_TRUE(OpenTnc());
    StartInHostmode();
    Channels().flags.NoSyncSuppressed = 1;  // the quit sequence runs
    tnc->silent = true;
    const size_t before = tnc->Frames().size();
    for (int ch = 1; ch <= 3; ++ch) SendHostCmd(ch, "g", false, AnsLog);
    ASSERT_TRUE(WaitFor([&] { return tnc->Frames().size() > before; }));
    LeaveHostmodeNow();
    ASSERT_TRUE(WaitFor([] { return Channels().flags.HostmodeLeft != 0; }));
    // One poll in flight plus JHOST 0; the other two polls are dropped from the queue. WaitFor
    // gives up after 5 s, so sitting out the 20 s answer wait would fail.
    ASSERT_TRUE(WaitFor([&] { return tnc->Frames().size() == before + 2; }));
    EXPECT_EQ(tnc->Frames().back(), "0:1:JHOST 0");
    EXPECT_TRUE(TxQueueEmpty());
}

TEST_F(V24Test, LeavingNowEndsAResyncWithASilentTnc) {
    StartInHostmode();
    tnc->silent = true;
    SendHostCmd(1, "g", false, AnsLog);
    ASSERT_TRUE(WaitFor([this] { return status.Count("TNC noSync") == 2; }));
    EXPECT_EQ(Channels().flags.HostmodeLost.load(), 1);
    ASSERT_TRUE(QueueTncProcedure(QkResync));
    ASSERT_TRUE(WaitFor([] { return Channels().flags.SyncBusy != 0; }));
    // Run to its end, the resync would take 6 x 256 x 5 ms = 7680 ms, more than the 5000 ms that
    // WaitFor allows, so it has to be broken off.
    LeaveHostmodeNow();
    // Six passes of 256 probe bytes, 5 ms apart, would outlast this wait.
    ASSERT_TRUE(WaitFor([] { return Channels().flags.HostmodeLeft != 0; }));
    EXPECT_EQ(Channels().flags.SyncBusy.load(), 0);
    EXPECT_EQ(Channels().flags.HostmodeLost.load(), 0);
}

}  // namespace
}  // namespace qv::test
