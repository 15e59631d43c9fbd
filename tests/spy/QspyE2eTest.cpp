// Two stations talk on the air of the virtual TNC; the link polls it for
// real (V24Thread), the frame receiver hands channel 0 to the monitor pipe,
// and QSPY, a process of its own, shows their conversation.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "SpyProcess.h"
#include "app/Wiring.h"
#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/MessageIds.h"
#include "link/FrameReceiver.h"
#include "link/HostCommands.h"
#include "link/LinkHooks.h"
#include "link/PollCycle.h"
#include "link/RBuf.h"
#include "link/TncInit.h"
#include "link/TncPort.h"
#include "link/TncStatusDialog.h"
#include "link/TxQueue.h"
#include "link/V24Thread.h"
#include "link/pipes/MonPipe.h"
#include "simharness/SimProcess.h"
#include "support/Fakes.h"

namespace qv::test {
namespace {

class QspyE2e : public ::testing::Test {
  protected:
    void SetUp() override {
        TheEnv().clock = &SystemClock();
        SetDefaults(1024, 768);
        ResetChannelTable(5);
        ResetTxQueue();
        ResetRBufs();
        ResetReceiver();
        ResetLinkHooks();
        ResetPollCycle();
        Cfg().SoundEnabled = 0;
        Cfg().TncInitDelay = 50;
        setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
        WireEngine();
    }
    void TearDown() override {
        Channels().flags.SyncAbort = 1;
        WriteFrameBuf(QkExit, 0, 0, 0, nullptr, AnsLog);
        EXPECT_TRUE(JoinV24Thread(10000));
        dialog.reset();
        CloseTnc();
        StopPipeServers();
        unsetenv("XDG_RUNTIME_DIR");
    }
    // One tick of the main thread: the status dialog, polling, the windows.
    void Tick() {
        for (auto& p : env.bus.Take())
            if (!p.sent && p.msg == WM_SYNC_STEP && dialog)
                dialog->OnSyncStep(static_cast<int>(p.mp1));
        if (dialog && ++ticks % 4 == 0) dialog->OnTimer();
        if (dialog && dialog->CloseRequested()) dialog.reset();
        PollCycle();
        for (int ch = 0; ch < SlotCount(); ++ch) {
            char text[kRBufSize];
            int len = 0;
            uint8_t colour = 0;
            while (CheckRBuf(ch) > 0) ReadRBuf(ch, text, len, colour);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    bool RunUntil(const std::function<bool()>& cond, int ms = 15000) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            if (cond()) return true;
            Tick();
        }
        return cond();
    }

    FakeEnv env;
    TempDir dir;
    sim::SimProcess sim;
    std::unique_ptr<TncStatusDialog> dialog;
    int ticks = 0;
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
    dialog = std::make_unique<TncStatusDialog>();
    dialog->OnFirstPaint();
    ASSERT_TRUE(RunUntil([] { return Channels().flags.HostmodeReady != 0; }));
    SendHostCmd(0, "M IUSC", false, AnsLog);

    ASSERT_TRUE(StartMonPipeServer());
    SpyProcess spy({"n0one", "n0two", "QSO.LOG"}, dir.path());
    ASSERT_TRUE(
        RunUntil([&] { return spy.Output().find("Monitorpipe\r\n") != std::string::npos; }));

    ASSERT_TRUE(sim.StationConnect("N0ONE", "N0TWO").ok);
    ASSERT_TRUE(sim.StationSend("N0ONE", "hello two").ok);
    ASSERT_TRUE(RunUntil([&] { return spy.Output().find("hello two") != std::string::npos; }));
    ASSERT_TRUE(sim.StationSend("N0TWO", "hi one").ok);
    ASSERT_TRUE(RunUntil([&] { return spy.Output().find("hi one") != std::string::npos; }));
    ASSERT_TRUE(sim.StationSend("N0ONE", "bye").ok);
    ASSERT_TRUE(RunUntil([&] { return spy.Output().find("bye") != std::string::npos; }));
    CloseMonPipe();
    EXPECT_EQ(spy.Wait(), 0);

    const std::string out = spy.Output();
    EXPECT_NE(out.find("\033[33;40mhello two\r\n\033[0;mhi one\r\n\033[33;40mbye\r\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(ReadFile(dir.File("QSO.LOG")), "hello two\r\nhi one\r\nbye\r\n");
}

}  // namespace
}  // namespace qv::test
