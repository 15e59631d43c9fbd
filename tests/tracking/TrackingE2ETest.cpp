// Connection tracking against the virtual TNC: the whole road from the
// TNC's status texts through V24Thread, the frame receiver and the main
// timer to the logbook and the connect decisions.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "TrackingFixture.h"
#include "app/Wiring.h"
#include "control/EngineTimerJobs.h"
#include "control/MainTimer.h"
#include "core/RBuf.h"
#include "link/FrameReceiver.h"
#include "link/HostCommands.h"
#include "link/LinkHooks.h"
#include "link/TncInit.h"
#include "link/TncPort.h"
#include "link/TncStatusDialog.h"
#include "link/V24Thread.h"
#include "platform/Clock.h"
#include "simharness/SimProcess.h"
#include "support/MainLoop.h"
#include "tracking/LinkStatus.h"
#include "tracking/StatusText.h"

namespace qv::test {
namespace {

// Runs the engine with its V24 thread and the system clock against a simulated TNC. The simulator
// and the logbook outlive the terminal, so a test can stop the terminal, change either of them and
// start again, as if the program had been restarted.
class TrackingE2E : public TrackingTest {
  protected:
    void SetUp() override {
        TrackingTest::SetUp();
        TheEnv().clock = &SystemClock();
        ASSERT_TRUE(sim.Start(
            "air bitrate=fast\ntnc N0AAA termecho=fast\nstation N0BBB chat\nstation N0CCC chat\n"))
            << sim.Error();
        Cfg().SerPortNr = 0;
        Cfg().TncPipeName = sim.SocketPath();
        Cfg().TNCDateTime = 0;
        for (int ch = 0; ch < kWindowSlots; ++ch) Cfg().MyCl[ch] = "N0AAA";
        CompleteSettings(Cfg());
        StartTerminal();
    }
    void TearDown() override {
        // The thread has to end while its TNC still exists, so the terminal stops before the
        // simulator.
        StopTerminal();
        sim.Stop();
        ResetLinkHooks();
        TrackingTest::TearDown();
    }

    // A program start: fresh tables, hostmode, the start-up queries.
    void StartTerminal() {
        ResetChannelTable(5);
        InitChannelTableFromSettings();
        ResetTxQueue();
        ResetRBufs();
        ResetReceiver();
        ResetLinkHooks();
        ResetStatusChangeState();
        // The wiring fills hooks, so it has to follow the resets, which would wipe its work.
        WireEngine();
        loop.Reset();
        // Recorded, after the wiring has filled the connect-text slot.
        TheTrackingHooks().runConnectText = [this](int ch) { connectTexts.push_back(ch); };
        ASSERT_TRUE(OpenTnc());
        loop.ShowStatusDialog();
        // Queued before the thread is resumed, so that the switch to hostmode is already waiting
        // for it.
        ASSERT_TRUE(QueueTncProcedure(QkHostmodeOn));
        ResumeV24Thread();
        // Set before the two waits below: if one of them fails, TearDown still stops the thread.
        running = true;
        ASSERT_TRUE(RunUntil([] { return Channels().flags.HostmodeReady != 0; }, 400));
        ASSERT_TRUE(RunUntil([] { return StartupCheckDone(); }, 400));
    }
    void StopTerminal() {
        // Some tests stop the terminal themselves and TearDown calls this again; the second call
        // must do nothing.
        if (!running) return;
        running = false;
        EXPECT_TRUE(loop.StopTnc(5000));
    }

    bool RunUntil(const std::function<bool()>& done, int maxTicks = 800) {
        // The default of 800 ticks is passed on as 20000. Tests also call this with a condition
        // that never holds, to let the loop run for a set time.
        return loop.RunUntil(done, maxTicks * 25);
    }
    void Command(int ch, const std::string& text) {
        SendHostCmd(ch, text, false, AnsLog);
        // Makes the next link query due at once, so that a reply can catch the short link setup,
        // state 1. A slot seen to go straight from 0 to 4 would be judged an incoming connect.
        Slot(ch).linkQueryCounter = 99999;
    }
    void ConnectOut(int ch, const std::string& call) {
        // Noted before the command goes out, so that it is in place when the CONNECTED text
        // arrives.
        NoteOutgoingConnect(ch, " - ");
        Command(ch, "C " + call);
    }
    // The logbook line of the channel's most recent entry, open or closed.
    std::string EntryOf(int ch) {
        std::string found;
        const std::string open = {'{', "0123456789ABCDEF"[ch], '}'};
        const std::string closed = {'(', "0123456789ABCDEF"[ch], ')'};
        // There is no early exit: a later match replaces an earlier one, so the newest entry wins.
        // The length check keeps the tag at 39 to 41 within the line. Without a match the result
        // is empty.
        for (const std::string& l : Lines(Log()))
            if (l.size() > 41 && (l.substr(39, 3) == open || l.substr(39, 3) == closed)) found = l;
        return found;
    }
    bool Decided(int ch) {
        // passiveWait is also 0 before any connect, so the origin has to be settled too.
        int o = Slot(ch).connectOrigin;
        return Slot(ch).passiveWait == 0 && (o == kOriginActive || o == kOriginPassive);
    }

    sim::SimProcess sim;
    MainLoop loop{env.bus};
    bool running = false;
    std::vector<int> connectTexts;
};

bool IsStamp(const std::string& s) {
    if (s.size() != 17) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        // Just the shape is compared, a digit for each d and the same character elsewhere, so
        // 99.99.99 99:99:99 would pass.
        char want = "dd.dd.dd dd:dd:dd"[i];
        if (want == 'd' ? !(s[i] >= '0' && s[i] <= '9') : s[i] != want) return false;
    }
    return true;
}

TEST_F(TrackingE2E, OutgoingConnectAndDisconnectOnChannel3MakeOneLine) {
    ConnectOut(3, "N0BBB");
    ASSERT_TRUE(RunUntil([&] { return IsOpenEntry(EntryOf(3), 3); })) << Log();
    const std::string opened = EntryOf(3);
    EXPECT_EQ(opened.substr(62), "N0BBB ");
    ASSERT_TRUE(RunUntil([&] { return Decided(3); }));
    EXPECT_EQ(Slot(3).connectOrigin, kOriginActive);
    EXPECT_TRUE(connectTexts.empty());

    Command(3, "D");
    ASSERT_TRUE(RunUntil([&] { return EntryOf(3).substr(39, 3) == "(3)"; })) << Log();
    const std::string line = EntryOf(3);
    // Closing changes the line in place: the start stamp and everything from column 42 on stay as
    // they were, and the count at the end shows that no second line was added.
    EXPECT_EQ(line.substr(0, 17), opened.substr(0, 17));
    EXPECT_EQ(line.substr(17, 3), " - ");
    EXPECT_TRUE(IsStamp(line.substr(20, 17))) << line;
    EXPECT_EQ(line.substr(37, 5), "  (3)");
    EXPECT_EQ(line.substr(42), opened.substr(42));
    int entries = 0;
    for (const std::string& l : Lines(Log())) entries += l.size() > 41 && l[40] == '3';
    EXPECT_EQ(entries, 1);
}

TEST_F(TrackingE2E, IncomingConnectIsPassiveOutgoingIsActive) {
    ASSERT_TRUE(sim.StationConnect("N0CCC", "N0AAA").ok);
    int in = 0;
    ASSERT_TRUE(RunUntil([&] {
        // The test does not choose the channel of an incoming call, so it has to be searched for.
        for (int ch = 1; ch < SlotCount() && !in; ++ch)
            if (Slot(ch).call == "N0CCC" && Decided(ch)) in = ch;
        return in != 0;
    }));
    EXPECT_EQ(Slot(in).connectOrigin, kOriginPassive);
    EXPECT_EQ(connectTexts, std::vector<int>{in});
    EXPECT_TRUE(IsOpenEntry(EntryOf(in), in));

    int out = in == 3 ? 4 : 3;
    ConnectOut(out, "N0BBB");
    ASSERT_TRUE(RunUntil([&] { return Slot(out).call == "N0BBB" && Decided(out); }));
    EXPECT_EQ(Slot(out).connectOrigin, kOriginActive);
    // Still the single text from before: the outgoing connect got none.
    EXPECT_EQ(connectTexts, std::vector<int>{in});
}

TEST_F(TrackingE2E, StartUpRestoresLiveLinksAndClosesVanishedOnes) {
    ASSERT_TRUE(sim.StationConnect("N0CCC", "N0AAA").ok);
    int ch = 0;
    ASSERT_TRUE(RunUntil([&] {
        for (int c = 1; c < SlotCount() && !ch; ++c)
            if (IsOpenEntry(EntryOf(c), c) && Decided(c)) ch = c;
        return ch != 0;
    }));
    const std::string entry = EntryOf(ch);
    RunUntil([] { return false; }, 10);  // let the queue drain
    StopTerminal();

    // While the program is away: a link of an earlier run that the TNC no
    // longer has.
    int gone = ch == 4 ? 3 : 4;
    std::string log = Log();
    // N0OLD has an open entry, but the TNC holds no link on that channel, so the start-up check
    // has to close it with an unknown end, while the entry of the live link stays open.
    WriteFile(LogbookPath(),
              log + "\r\n" +
                  FormatLogEntry(WallTime{1997, 1, 2, 3, 4, 5, 0}, gone, "N0AAA", " - ", "N0OLD"));
    StartTerminal();
    EXPECT_EQ(Slot(ch).call, "N0CCC");
    // The start stamp is cut up by column: day at 0, month at 3, hour at 9, minute at 12, second
    // at 15. The year at 6 is skipped, as a connect time does not hold one.
    EXPECT_EQ(Slot(ch).connectTime,
              ConnectTimeOf(std::stoi(entry.substr(0, 2)), std::stoi(entry.substr(3, 2)),
                            std::stoi(entry.substr(9, 2)), std::stoi(entry.substr(12, 2)),
                            std::stoi(entry.substr(15, 2))));
    EXPECT_TRUE(IsOpenEntry(EntryOf(ch), ch));
    const std::string closed = EntryOf(gone);
    EXPECT_EQ(closed[18], '-');
    EXPECT_EQ(closed[20], '?');
    const std::string tag = {'(', static_cast<char>('0' + gone), ')'};
    EXPECT_EQ(closed.substr(39, 3), tag);
    // The link found at start-up gets no connect text.
    EXPECT_TRUE(JudgedActive(ch));
}

// A connect and its disconnect that wait in the TNC while the program is
// away reach the logbook at the next start as one closed entry.
TEST_F(TrackingE2E, AConnectThatWaitedInTheTncDuringTheStartGetsOneClosedEntry) {
    StopTerminal();
    ASSERT_TRUE(sim.StationConnect("N0CCC", "N0AAA").ok);
    ASSERT_TRUE(sim.StationDisconnect("N0CCC").ok);
    StartTerminal();
    auto entries = [this] {
        std::vector<std::string> found;
        for (const std::string& l : Lines(Log()))
            if (l.find("N0CCC") != std::string::npos) found.push_back(l);
        return found;
    };
    // The result is not tested here; if the time runs out, the checks below fail and print the
    // logbook.
    RunUntil([&] { return entries().size() == 1 && entries()[0].substr(39, 1) == "("; });
    const std::vector<std::string> e = entries();
    ASSERT_EQ(e.size(), 1u) << Log();
    EXPECT_EQ(e[0].substr(39, 1), "(") << "closed: " << e[0];
}

TEST_F(TrackingE2E, AConnectStormGivesOneClosedEntryPerConnect) {
    // A station that connects and disconnects faster than the main timer
    // ticks: every status text must reach tracking in order.
    const size_t before = Lines(Log()).size();
    constexpr int kConnects = 60;
    for (int i = 0; i < kConnects; ++i) {
        // Again as soon as the last disconnect is through on the air.
        sim::SimReply c;
        // Up to 1000 tries with pauses of 2 ms, so at least two seconds in all. After every
        // hundredth failure another disconnect is sent, in case the last link still stands.
        for (int tries = 0; tries < 1000 && !(c = sim.StationConnect("N0CCC", "N0AAA")).ok;
             ++tries) {
            if (tries % 100 == 99) sim.StationDisconnect("N0CCC");
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(c.ok) << i << " " << c.text;
        const auto d = sim.StationDisconnect("N0CCC");
        ASSERT_TRUE(d.ok) << i << " " << d.text;
        // The loop gets a tick in every third round only, so the texts of several connects pile up
        // in between.
        if (i % 3 == 0) RunUntil([] { return false; }, 1);
    }
    auto entries = [&] {
        int open = 0, closed = 0;
        const std::vector<std::string> lines = Lines(Log());
        for (size_t i = before; i < lines.size(); ++i) {
            const std::string& l = lines[i];
            if (l.size() <= 62 || l.substr(62, 5) != "N0CCC") continue;
            (l[39] == '{' ? open : closed) += 1;
        }
        return std::make_pair(open, closed);
    };
    ASSERT_TRUE(RunUntil([&] { return entries().second >= kConnects; }, 2000)) << Log();
    // Runs on for a while, so that a surplus entry would show in the exact count below.
    RunUntil([] { return false; }, 40);
    EXPECT_EQ(entries(), std::make_pair(0, kConnects)) << Log();
    for (int ch = 1; ch < SlotCount(); ++ch) EXPECT_NE(Slot(ch).call, "N0CCC") << ch;
}

}  // namespace
}  // namespace qv::test
