// Sends against the virtual TNC: the whole road from a file through the
// pump, the transmit queue and V24Thread to the station on the simulated
// air, checked with the simulator's received and transcript queries.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "SendFixture.h"
#include "app/Wiring.h"
#include "control/EngineTimerJobs.h"
#include "control/MainTimer.h"
#include "core/MessageIds.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/TimeTexts.h"
#include "link/FrameReceiver.h"
#include "link/HostCommands.h"
#include "link/LinkHooks.h"
#include "link/PollCycle.h"
#include "link/TncInit.h"
#include "link/TncPort.h"
#include "link/TncStatusDialog.h"
#include "link/V24Thread.h"
#include "link/pipes/MonPipe.h"
#include "platform/Clock.h"
#include "services/autobin/AutoBinHeader.h"
#include "services/capture/LineInspector.h"
#include "services/lists/StationRecord.h"
#include "services/send/BinarySend.h"
#include "services/send/GroupList.h"
#include "services/send/Phrases.h"
#include "services/send/SendChoice.h"
#include "services/send/TextSend.h"
#include "simharness/SimProcess.h"
#include "tracking/StatusChange.h"

namespace qv::test {
namespace {

class SendE2E : public SendTest {
  protected:
    void TearDown() override {
        StopTerminal();
        sim.Stop();
        ResetLinkHooks();
        SendTest::TearDown();
    }

    // The simulator with the scenario, then a program start against it and
    // N0BBB connected to us; ch is its channel.
    void Start(const std::string& scenario) {
        TheEnv().clock = &SystemClock();
        ASSERT_TRUE(sim.Start(scenario)) << sim.Error();
        Cfg().SerPortNr = 0;
        Cfg().TncPipeName = sim.SocketPath();
        Cfg().TNCDateTime = 0;
        for (int c = 0; c < kWindowSlots; ++c) Cfg().MyCl[c] = "N0AAA";
        CompleteSettings(Cfg());
        ResetChannelTable(5);
        InitChannelTableFromSettings();
        ResetTxQueue();
        ResetRBufs();
        ResetReceiver();
        ResetLinkHooks();
        ResetPollCycle();
        ResetStatusChangeState();
        ResetSendStates();
        WireEngine();
        // The line inspector sees the station's answers to an AutoBin header.
        if (!TheLinkHooks().inspectByte.IsSet()) TheLinkHooks().inspectByte = InspectByte;
        TheMainTimer() = MainTimer{};
        ASSERT_TRUE(OpenTnc());
        dialog = std::make_unique<TncStatusDialog>();
        dialog->OnFirstPaint();
        ASSERT_TRUE(QueueTncProcedure(QkHostmodeOn));
        ResumeV24Thread();
        running = true;
        ASSERT_TRUE(RunUntil([] { return Channels().flags.HostmodeReady != 0; }, 400));
        ASSERT_TRUE(RunUntil([] { return StartupCheckDone(); }, 400));
        ASSERT_TRUE(sim.StationConnect("N0BBB", "N0AAA").ok);
        ASSERT_TRUE(RunUntil([&] {
            for (int c = 1; c < SlotCount() && !ch; ++c)
                if (Channels().slot[c].call == "N0BBB" && Channels().slot[c].link.LinkState == 4)
                    ch = c;
            return ch != 0;
        }));
        RunUntil([] { return false; }, 20);  // the connect's own traffic settles
    }
    void StopTerminal() {
        if (!running) return;
        running = false;
        dialog.reset();
        WriteFrameBuf(QkExit, 0, 0, 0, nullptr, AnsLog);
        EXPECT_TRUE(JoinV24Thread(5000));
        CloseTnc();
        // The main timer starts the pipe servers; their threads read the
        // environment that the fixture resets next.
        StopPipeServers();
    }
    // One tick of 25 ms: the main timer, then the windows read their rings.
    void Tick() {
        TheMainTimer().Tick(EngineJobs(), TimerConfigFromSettings());
        for (const PostedMessage& m : env.bus.Take())
            if (m.msg == WM_SYNC_STEP && dialog) dialog->OnSyncStep(static_cast<int>(m.mp1));
        for (int c = 0; c < SlotCount(); ++c) windows[static_cast<size_t>(c)] += Window(c);
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    template <class F>
    bool RunUntil(F done, int maxTicks = 800) {
        for (int i = 0; i < maxTicks; ++i) {
            if (done()) return true;
            Tick();
        }
        return done();
    }
    // Until the send ended and the station holds the expected text.
    bool SendAndWait(const std::string& expectedTail, int maxTicks = 2400) {
        return RunUntil(
            [&] {
                if (SendRunning(ch)) return false;
                const std::string r = sim.Received("N0BBB");
                return r.size() >= expectedTail.size() &&
                       r.compare(r.size() - expectedTail.size(), expectedTail.size(),
                                 expectedTail) == 0;
            },
            maxTicks);
    }
    std::vector<sim::SentFrame> DataFrames() {
        std::vector<sim::SentFrame> out;
        for (const sim::SentFrame& f : sim.Transcript("N0AAA"))
            if (f.hostmode && !f.command && f.channel == ch) out.push_back(f);
        return out;
    }

    sim::SimProcess sim;
    std::unique_ptr<TncStatusDialog> dialog;
    bool running = false;
    int ch = 0;
    std::array<std::string, kMaxSlots> windows;
};

constexpr const char* kFastAir =
    "air bitrate=fast\ntnc N0AAA termecho=fast\nstation N0BBB station\n";

TEST_F(SendE2E, CrLfTextArrivesWithOneCrPerLineAtThePacedRate) {
    ASSERT_NO_FATAL_FAILURE(Start(kFastAir));
    Cfg().PacLen[ch] = 40;
    Cfg().SendRate[ch] = 100;  // 40 * 1000 / 100 / 25 = 16 ticks: a chunk every 17 ticks
    std::string text, expected;
    for (int i = 0; i < 6; ++i) {
        text += "Line " + std::to_string(i) + " of the file, 100% plain %C\r\n";
        expected += "Line " + std::to_string(i) + " of the file, 100% plain %C\r";
    }
    ASSERT_TRUE(StartTextSend(File("CRLF.TXT", text), ch, {}));
    ASSERT_TRUE(SendAndWait(expected));
    EXPECT_EQ(sim.Received("N0BBB"), expected) << "macros off: %C stays";

    std::vector<sim::SentFrame> frames = DataFrames();
    ASSERT_EQ(frames.size(), (expected.size() + 39) / 40);
    // 17 ticks of at least 25 ms: 425 ms; the test's ticks also do their
    // work and the scheduler adds its share, so up to 40 % more.
    for (size_t i = 1; i < frames.size(); ++i) {
        const int64_t gap = frames[i].ms - frames[i - 1].ms;
        EXPECT_GE(gap, 425 * 95 / 100) << i;
        EXPECT_LE(gap, 425 * 140 / 100) << i;
    }
}

TEST_F(SendE2E, MacrosGoTextFrameAndPhrases) {
    ASSERT_NO_FATAL_FAILURE(Start(kFastAir));
    ChannelRecord(ch).call = "N0BBB";
    ChannelRecord(ch).firstName = "Otto";
    Cfg().SendRate[ch] = 1000;
    SendOf(ch).goTextTitle = "GREET.TXT";
    TextSendOptions o;
    o.expand = true;
    o.goText = true;
    ASSERT_TRUE(StartTextSend(File("GREET.TXT", "Hi %C (%N), 100%% on %D\n"), ch, o));
    const std::string date = DateText();
    const std::string body = "Hi N0BBB (Otto), 100% on " + date + "\r";
    ASSERT_TRUE(SendAndWait(body + "\r stop_text.\r"));
    EXPECT_EQ(sim.Received("N0BBB"), " go_text. GREET.TXT\r" + body + "\r stop_text.\r");

    // A phrase as the input line's Alt+digit puts it in, sent as the line.
    File("QVLK.FL4", "73 de %Y, %T\n");
    const std::string before = sim.Received("N0BBB");
    const std::string phrase = ReadPhrase(4, ch, true, 1000);
    EXPECT_EQ(phrase.substr(0, 12), "73 de N0AAA,");
    ASSERT_TRUE(SendHostData(ch, phrase, true));
    ASSERT_TRUE(RunUntil([&] { return sim.Received("N0BBB") == before + phrase; }));
}

TEST_F(SendE2E, WaitsWhileTheTncHoldsAscMaxUnSentFrames) {
    ASSERT_NO_FATAL_FAILURE(
        Start("air bitrate=4800\ntnc N0AAA termecho=fast\nstation N0BBB station maxframe=7\n"));
    Cfg().AscMaxUnSent = 2;
    Cfg().PacLen[ch] = 200;
    Cfg().SendRate[ch] = 1000;  // a chunk every 9 ticks, faster than the air
    Cfg().ESCLTime = 2;         // fresh link records
    std::string text;
    for (int i = 0; i < 14; ++i) text += std::string(99, static_cast<char>('a' + i)) + "\n";
    std::string expected = text;
    for (char& c : expected) c = c == '\n' ? '\r' : c;
    ASSERT_TRUE(StartTextSend(File("SLOW.TXT", text), ch, {}));
    int maxSeen = 0;
    bool sentAtLimit = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            const int unsent = Channels().slot[ch].link.UnSent;
            maxSeen = std::max(maxSeen, unsent);
            const int64_t before = SendOf(ch).sent;
            Tick();
            if (SendOf(ch).sent != before && unsent >= 2) sentAtLimit = true;
            return !SendRunning(ch) && sim.Received("N0BBB") == expected;
        },
        4000));
    EXPECT_GE(maxSeen, 2) << "the air was slow enough to fill the TNC";
    EXPECT_FALSE(sentAtLimit) << "a chunk went while the TNC held 2 unsent frames";
}

TEST_F(SendE2E, GroupListSkipsAMissingFileAndADisconnectAbortsTheSend) {
    ASSERT_NO_FATAL_FAILURE(Start(kFastAir));
    Cfg().SendRate[ch] = 1000;
    const std::string a = File("A.TXT", "file a\n");
    const std::string b = File("B.TXT", "file b\n");
    ASSERT_TRUE(WriteGroupList(ch, {a, dir.File("MISSING.TXT"), b}));
    SendOf(ch).sendList = true;
    TextSendOptions quiet;
    quiet.quiet = true;
    ASSERT_TRUE(StartTextSend(NextListFile(ch), ch, quiet));
    ASSERT_TRUE(SendAndWait("file a\rfile b\r"));
    EXPECT_EQ(sim.Received("N0BBB"), "file a\rfile b\r");

    // A long slow send, and the station goes away in the middle of it.
    Cfg().SendRate[ch] = 20;
    Cfg().PacLen[ch] = 20;
    ASSERT_TRUE(StartTextSend(File("LONG.TXT", std::string(2000, 'z')), ch, {}));
    ASSERT_TRUE(RunUntil([&] { return SendOf(ch).sent > 0; }));
    ASSERT_TRUE(sim.StationDisconnect("N0BBB").ok);
    ASSERT_TRUE(RunUntil([&] { return !SendRunning(ch); }));
    bool aborted = false;
    for (const UiCall& c : Timed())
        aborted = aborted || c.text.find("abgebrochen") != std::string::npos;
    EXPECT_TRUE(aborted);
}

TEST_F(SendE2E, BinarySendTheStationAcceptsRejectsOrAborts) {
    ASSERT_NO_FATAL_FAILURE(Start(kFastAir));
    Cfg().SendRate[ch] = 1000;
    Cfg().PacLen[ch] = 128;
    std::string bytes;
    for (int i = 0; i < 3000; ++i) bytes += static_cast<char>((i * 37 + i / 256) % 256);
    const std::string path = File("PIC.BIN", bytes);
    std::string header;
    ASSERT_TRUE(BuildAutoBinHeader(path, true, header));
    const uint16_t sum = AutoBinChecksum(bytes.data(), bytes.size());
    char report[96];
    std::snprintf(report, sizeof report, "AutoBin received: %zu bytes, checksum %05u", bytes.size(),
                  static_cast<unsigned>(sum));

    struct Case {
        const char* answer;
        std::string afterHeader;  // what the station gets behind the header
    } cases[] = {{"ok", bytes}, {"no", ""}, {"abort", "\r#ABORT#\r"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(sim.Command(std::string("N0BBB answer ") + c.answer).ok);
        const std::string before = sim.Received("N0BBB");
        windows[static_cast<size_t>(ch)].clear();
        SendChoiceOf(ch) = {path, kTypeBinary, ""};
        ASSERT_TRUE(SendAfterDialog(ch)) << c.answer;
        ASSERT_TRUE(RunUntil([&] { return !SendRunning(ch); }, 2400)) << c.answer;
        RunUntil([] { return false; }, 40);  // the last frames reach the station
        EXPECT_EQ(sim.Received("N0BBB"), before + "\r" + header + c.afterHeader) << c.answer;
        const std::string& shown = windows[static_cast<size_t>(ch)];
        if (std::string(c.answer) == "ok") {
            EXPECT_TRUE(RunUntil([&] { return shown.find(report) != std::string::npos; })) << shown;
        }
        if (std::string(c.answer) == "abort") {
            EXPECT_NE(shown.find(ResString(kResXferAborted)), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace qv::test
