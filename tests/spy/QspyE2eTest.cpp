// Two stations talk on the air of the virtual TNC; the link polls it for
// real (V24Thread), the frame receiver hands channel 0 to the monitor pipe,
// and QSPY, a process of its own, shows their conversation.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "SpyProcess.h"
#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/MessageIds.h"
#include "core/RBuf.h"
#include "link/FrameReceiver.h"
#include "link/HostCommands.h"
#include "link/LinkHooks.h"
#include "link/TncInit.h"
#include "link/TncPort.h"
#include "link/TncStatusDialog.h"
#include "link/TxQueue.h"
#include "link/V24Thread.h"
#include "link/pipes/MonPipe.h"
#include "simharness/SimProcess.h"
#include "support/Fakes.h"
#include "support/MainLoop.h"

namespace qv::test {
namespace {

// Members are destroyed in reverse order, so the loop goes before the bus it was given, and the
// simulator before the folder.
class QspyE2e : public ::testing::Test {
  protected:
    void SetUp() override {
        // The env member has already installed its FakeClock, whose SleepMs returns at once. The
        // TNC and QSPY run in real time here, so the system clock takes its place.
        TheEnv().clock = &SystemClock();
        SetDefaults(1024, 768);
        ResetChannelTable(5);
        ResetTxQueue();
        ResetRBufs();
        ResetReceiver();
        ResetLinkHooks();
        Cfg().SoundEnabled = 0;
        Cfg().TncInitDelay = 50;
        setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
        loop.Reset();
    }
    void TearDown() override {
        // EXPECT rather than ASSERT, so that the pipe servers are stopped and the variable is
        // cleared even when the TNC does not stop.
        EXPECT_TRUE(loop.StopTnc());
        StopPipeServers();
        unsetenv("XDG_RUNTIME_DIR");
    }
    FakeEnv env;
    TempDir dir;
    sim::SimProcess sim;
    MainLoop loop{env.bus};
};

TEST_F(QspyE2e, ShowsTheConversationHeardOnTheAir) {
    ASSERT_TRUE(
        sim.Start("air bitrate=fast\ntnc N0AAA termecho=fast\nstation N0ONE station\nstation N0TWO "
                  "station\n"))
        << sim.Error();
    Cfg().SerPortNr = 0;
    Cfg().TncPipeName = sim.SocketPath();
    ASSERT_TRUE(ReopenTnc());
    QueueTncProcedure(QkHostmodeOn);
    loop.ShowStatusDialog();
    ASSERT_TRUE(loop.RunUntil([] { return Channels().flags.HostmodeReady != 0; }));
    SendHostCmd(0, "M IUSC", false, AnsLog);

    ASSERT_TRUE(StartMonPipeServer());
    SpyProcess spy({"n0one", "n0two", "QSO.LOG"}, dir.path());
    // The greeting proves that QSPY is connected before anything is said on the air. RunUntil does
    // the waiting because SpyProcess::WaitForOutput would only sleep on this thread, without
    // running the loop.
    ASSERT_TRUE(
        loop.RunUntil([&] { return spy.Output().find("Monitorpipe\r\n") != std::string::npos; }));

    ASSERT_TRUE(sim.StationConnect("N0ONE", "N0TWO").ok);
    // Each line must reach QSPY before the next one is sent, which fixes the order that the
    // comparisons below rely on.
    ASSERT_TRUE(sim.StationSend("N0ONE", "hello two").ok);
    ASSERT_TRUE(loop.RunUntil([&] { return spy.Output().find("hello two") != std::string::npos; }));
    ASSERT_TRUE(sim.StationSend("N0TWO", "hi one").ok);
    ASSERT_TRUE(loop.RunUntil([&] { return spy.Output().find("hi one") != std::string::npos; }));
    ASSERT_TRUE(sim.StationSend("N0ONE", "bye").ok);
    ASSERT_TRUE(loop.RunUntil([&] { return spy.Output().find("bye") != std::string::npos; }));
    CloseMonPipe();
    EXPECT_EQ(spy.Wait(), 0);

    // Wait has joined the reader thread, so this copy holds the complete output.
    const std::string out = spy.Output();
    // Lines from N0ONE follow one colour code and lines from N0TWO another; the log has the same
    // text without the codes.
    EXPECT_NE(out.find("\033[33;40mhello two\r\n\033[0;mhi one\r\n\033[33;40mbye\r\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(ReadFile(dir.File("QSO.LOG")), "hello two\r\nhi one\r\nbye\r\n");
}

}  // namespace
}  // namespace qv::test
