// The link against tncsim, over its socket and its pseudo-terminal: V24Thread
// runs for real, the test thread plays the main thread (support/MainLoop.h).
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/MessageIds.h"
#include "core/RBuf.h"
#include "core/StatusMsg.h"
#include "link/FrameReceiver.h"
#include "link/HostCommands.h"
#include "link/LinkHooks.h"
#include "link/LinkReset.h"
#include "link/TncInit.h"
#include "link/TncPort.h"
#include "link/TncStatusDialog.h"
#include "link/TxQueue.h"
#include "link/V24Thread.h"
#include "simharness/SimProcess.h"
#include "support/Fakes.h"
#include "support/MainLoop.h"

namespace qv::test {
namespace {

using sim::SimOptions;
using sim::SimProcess;

class LinkE2e : public ::testing::Test {
  protected:
    // The retry and delay settings are kept small so that starts and reopens cost little time.
    // XHostMode is off here; a test that wants extended polling turns it on before Begin.
    void SetUp() override {
        TheEnv().clock = &SystemClock();
        test::ResetLinkEngine();
        Cfg().SoundEnabled = 0;
        Cfg().XHostMode = 0;
        Cfg().TncInitDelay = 50;
        Cfg().PipeMaxRetry = 10;
        Cfg().PipeRetrDelay = 50;
        // The text is copied into a string, because the view need not outlive the call.
        SetStatusMsgObserver([this](std::string_view t, int c) {
            std::lock_guard<std::mutex> g(statusMutex);
            statusLines.emplace_back(std::string(t), c);
        });
        loop.Reset();
    }
    void TearDown() override {
        EXPECT_TRUE(loop.StopTnc());
        SetStatusMsgObserver({});
    }
    bool StartSim(const SimOptions& opt = {}) {
        return sim.Start("air bitrate=fast\ntnc N0AAA termecho=fast\nstation N0CHT chat\n", opt);
    }
    // Call it after StartSim, as the path comes from the running simulator.
    void UseSocket() {
        Cfg().SerPortNr = 0;
        Cfg().TncPipeName = sim.SocketPath();
    }
    int StatusCount(const std::string& text) {
        std::lock_guard<std::mutex> g(statusMutex);
        int n = 0;
        for (auto& l : statusLines) n += l.first == text;
        return n;
    }
    // Opens the connection, queues a procedure with the dialog shown.
    void Begin(uint8_t kind) {
        // An open connection is kept, so a second Begin in one test works on the same link and the
        // same TNC state. The assert returns from Begin alone: nothing is queued then, and the
        // caller's next wait has to fail.
        if (!TncIsOpen()) {
            ASSERT_TRUE(ReopenTnc());  // resumes V24Thread
        }
        QueueTncProcedure(kind);
        loop.ShowStatusDialog();
    }
    // Counts what the TNC took in outside hostmode. Comparing two counts shows whether a start
    // sequence was sent in between.
    int TerminalLines() {
        int n = 0;
        for (auto& f : sim.Transcript("N0AAA")) n += !f.hostmode;
        return n;
    }
    // Matches channel and body exactly, case included, so the polls "g" and "G" are told apart.
    int SentCount(int channel, const std::string& body) {
        int n = 0;
        for (auto& f : sim.Transcript("N0AAA"))
            n += f.hostmode && f.channel == channel && f.body == body;
        return n;
    }
    // Static and without arguments, so that it can be handed to RunUntil as it stands.
    static bool Ready() { return Channels().flags.HostmodeReady != 0; }

    // Connect, data and monitor traffic reach the rings with their colours.
    void ExpectTraffic() {
        // Hostmode must be up before this is called. Each event is awaited before the next is
        // caused, so a failure names the part that got stuck.
        ASSERT_TRUE(sim.StationConnect("N0CHT", "N0AAA").ok);
        ASSERT_TRUE(loop.RunUntil([this] { return loop.Shown(1, 2, "(1) CONNECTED to N0CHT"); }));
        ASSERT_TRUE(loop.RunUntil([this] { return loop.Shown(1, 0, ""); }));  // the chat greeting
        ASSERT_TRUE(sim.InjectMonitor("N0AAA", 4, "fm N0X to N0Y ctl RR1v").ok);
        ASSERT_TRUE(loop.RunUntil([this] { return loop.Shown(0, 4, "fm N0X to N0Y ctl RR1v"); }));
        // Sent with AnsLog, so the answer is looked for in the answer log and not in a ring.
        SendHostCmd(0, "I", false, AnsLog);
        ASSERT_TRUE(loop.RunUntil([] {
            return Channels().answerLog.view().find("(0) N0AAA") != std::string_view::npos;
        }));
        // The log can be filled before the main loop has handled the command that announces it, so
        // the loop gets one more turn before the commands are searched.
        loop.Tick();
        EXPECT_NE(std::find(loop.commands.begin(), loop.commands.end(),
                            static_cast<int>(kCmdAnswerLogged)),
                  loop.commands.end());
    }

    FakeEnv env;
    SimProcess sim;
    MainLoop loop{env.bus};
    std::mutex statusMutex;
    std::vector<std::pair<std::string, int>> statusLines;
};

TEST_F(LinkE2e, SocketStartNormalPollingAndCheck) {
    ASSERT_TRUE(StartSim()) << sim.Error();
    UseSocket();
    Begin(QkHostmodeOn);
    ASSERT_TRUE(loop.RunUntil(Ready));
    EXPECT_EQ(Channels().flags.XHostActive.load(), 0);
    EXPECT_GE(TerminalLines(), 1);  // the start sequence went out in terminal mode
    ExpectTraffic();
    // The two polling modes are told apart by their polls: "g" on channel 1 here, "G" on channel
    // 255 in the extended test. Finding none of the latter shows that extended polling stayed off.
    EXPECT_GE(SentCount(1, "g"), 1);
    EXPECT_EQ(SentCount(255, "G"), 0);

    // A check on a TNC that is in hostmode: no start sequence, the probe alone.
    int before = TerminalLines();
    // Cleared so that the first and last steps looked at below belong to the check and not to the
    // start.
    loop.steps.clear();
    // The start's dialog has to be gone before Begin shows the next one.
    loop.RunUntil([this] { return !loop.dialog; });
    Begin(QkHostmodeCheck);
    ASSERT_TRUE(loop.RunUntil([this] { return !loop.steps.empty() && loop.steps.back() == 4; }));
    EXPECT_EQ(loop.steps.front(), 1);
    EXPECT_EQ(TerminalLines(), before);
    EXPECT_TRUE(Ready());
}

TEST_F(LinkE2e, SocketExtendedPolling) {
    ASSERT_TRUE(StartSim()) << sim.Error();
    UseSocket();
    // Set before Begin, so that the start procedure finds it on.
    Cfg().XHostMode = 1;
    Begin(QkHostmodeOn);
    ASSERT_TRUE(loop.RunUntil(Ready));
    EXPECT_EQ(Channels().flags.XHostActive.load(), 1);
    // Hostmode can be ready before the loop has taken in the last step, so it runs once more
    // before that step is read.
    loop.Tick();
    EXPECT_EQ(loop.steps.back(), 8);
    ExpectTraffic();
    EXPECT_GE(SentCount(255, "G"), 1);
}

TEST_F(LinkE2e, PseudoTerminalStartAndPolling) {
    SimOptions opt;
    opt.pty = true;
    ASSERT_TRUE(StartSim(opt)) << sim.Error();
    ASSERT_FALSE(sim.PtyPath().empty());
    // A port number other than 0 selects the device named in SerDevName instead of the socket.
    // PipeTransport being 0 below confirms that the serial way was taken.
    Cfg().SerPortNr = 1;
    Cfg().SerDevName = sim.PtyPath();
    Cfg().SerReadTOut = 20;
    Cfg().XHostMode = 1;
    Begin(QkHostmodeOn);
    ASSERT_TRUE(loop.RunUntil(Ready, 20000));
    EXPECT_EQ(Channels().flags.PipeTransport.load(), 0);
    ExpectTraffic();
}

TEST_F(LinkE2e, StartFileOnceNoSyncAndResync) {
    ASSERT_TRUE(StartSim()) << sim.Error();
    UseSocket();
    TempDir dir;
    // A line without a prefix goes to channel 0 and "[02]" sends its line to channel 2, so the TNC
    // should see "M IUSC" on 0 and "T 33" on 2.
    WriteFile(dir.File("TNC.INI"), "# start file\nM IUSC\n[02]T 33\n");
    Cfg().TncIniFile = dir.File("TNC.INI");
    Cfg().MyCl[0] = "N0AAA";
    Begin(QkHostmodeOn);
    ASSERT_TRUE(loop.RunUntil(Ready));
    ASSERT_TRUE(loop.RunUntil([this] { return !loop.dialog && TxQueueEmpty(); }));
    // An empty queue shows only that the entries were taken, not that they reached the TNC, so the
    // transcript is awaited too. "T 33" is the later line; once it is there, "M IUSC" can be
    // counted without a wait.
    ASSERT_TRUE(loop.RunUntil([this] { return SentCount(2, "T 33") == 1; }));
    EXPECT_EQ(SentCount(0, "M IUSC"), 1);
    EXPECT_EQ(Channels().flags.TncInitialised.load(), 1);

    ASSERT_TRUE(sim.StopAnswering("N0AAA").ok);
    // Two reports are awaited, so the link must go on trying after the first loss. The limit is
    // longer because each try has to time out.
    ASSERT_TRUE(loop.RunUntil([this] { return StatusCount("TNC noSync") >= 2; }, 15000));
    EXPECT_FALSE(Ready());
    loop.Tick();
    EXPECT_NE(std::find(loop.commands.begin(), loop.commands.end(), static_cast<int>(kCmdTncLost)),
              loop.commands.end());
    // The TNC answers again before the resync is queued; otherwise that procedure could not reach
    // hostmode.
    ASSERT_TRUE(sim.StopAnswering("N0AAA", false).ok);

    loop.steps.clear();
    Begin(QkResync);
    ASSERT_TRUE(loop.RunUntil(Ready, 20000));
    EXPECT_EQ(loop.steps.front(), 3);
    loop.RunUntil([this] { return !loop.dialog && TxQueueEmpty(); });
    // The condition is never true, so this just runs the loop for 300 ms and gives a wrongly
    // repeated start file time to show up in the counts.
    loop.RunUntil([] { return false; }, 300);
    EXPECT_EQ(SentCount(0, "M IUSC"), 1) << "start file sent once per run";
    EXPECT_EQ(SentCount(2, "T 33"), 1);
}

TEST_F(LinkE2e, CancelEndsAnEndlessStart) {
    ASSERT_TRUE(StartSim()) << sim.Error();
    UseSocket();
    // Silenced before Begin, so the start gets no answer and is still busy when the cancel comes.
    ASSERT_TRUE(sim.StopAnswering("N0AAA").ok);
    Begin(QkHostmodeOn);
    loop.RunUntil([] { return false; }, 1500);
    // Must be an assert, as the dialog is dereferenced below.
    ASSERT_TRUE(loop.dialog);
    EXPECT_EQ(Channels().flags.SyncBusy.load(), 1);
    loop.dialog->OnCancel();
    // Cancelling only asks for the end. The loop has to run on until the dialog is gone, and only
    // then are the last step and SyncBusy final.
    ASSERT_TRUE(loop.RunUntil([this] { return !loop.dialog; }));
    EXPECT_EQ(loop.steps.back(), 6);
    EXPECT_FALSE(Ready());
    EXPECT_EQ(Channels().flags.SyncBusy.load(), 0);
}

}  // namespace
}  // namespace qv::test
