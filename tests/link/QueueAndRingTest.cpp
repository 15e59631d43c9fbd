// Transmit frame queue, host commands and receive rings.
#include <atomic>
#include <cstring>
#include <thread>

#include "LinkFixture.h"
#include "core/MainThread.h"
#include "core/MessageIds.h"
#include "link/HostCommands.h"

namespace qv::test {
namespace {

using QueueTest = LinkTest;

TEST_F(QueueTest, HoldsOneHundredFortyNineEntries) {
    // The first run has sound on, the second off. The status log is not cleared between them, so
    // each message counts 1 after the first run and 2 after the second: 2 - sound.
    for (int sound = 1; sound >= 0; --sound) {
        ResetTxQueue();
        Cfg().SoundEnabled = sound;
        env.sound.beeps.clear();
        int64_t before = env.clock.MonotonicMs();
        for (int i = 0; i < 149; ++i) ASSERT_TRUE(SendHostCmd(1, "g", false, AnsLog)) << i;
        // One slot still counts as free with 149 entries in, and yet the next entry is refused:
        // the last slot is never filled.
        EXPECT_EQ(TxQueueFree(), 1);
        EXPECT_FALSE(SendHostCmd(1, "g", false, AnsLog));
        EXPECT_EQ(status.Count("WriteFrameBuf FULL !"), 2 - sound);
        EXPECT_EQ(status.Count("SendHostCmd: TxFrame-Queue full !"), 2 - sound);
        // With sound: six waits of 100 ms, each with two beeps; without: none.
        EXPECT_EQ(env.clock.MonotonicMs() - before, sound ? 600 : 0);
        EXPECT_EQ(env.sound.beeps.size(), sound ? 12u : 0u);
        EXPECT_EQ(TakeQueue().size(), 149u);
    }
}

TEST_F(QueueTest, ResetWhileV24ThreadTakesNeverBringsBackOldEntries) {
    Cfg().SoundEnabled = 0;
    std::atomic<bool> stop{false};
    std::vector<uint32_t> taken;
    // The vector taken has no lock: only this thread writes it, and the test reads it after the
    // join.
    std::thread v24([&] {
        TxEntry e;
        while (!stop) {
            if (!TakeTxEntry(e)) continue;
            uint32_t seq = 0;
            std::memcpy(&seq, e.payload, sizeof seq);
            taken.push_back(seq);
        }
    });
    uint32_t seq = 1;
    for (int round = 0; round < 20000; ++round) {
        // Rounds put in 1 to 5 entries, 60000 in all, numbered upwards from 1, so the reset meets
        // the reader at different fill levels and an old entry shows by its number.
        for (int i = 0; i < 1 + round % 5; ++i, ++seq)
            WriteFrameBuf(QkFrame, 1, 0, sizeof seq, reinterpret_cast<const uint8_t*>(&seq),
                          AnsLog);
        ResetTxQueue();
    }
    stop = true;
    v24.join();
    // Entries come out in the order they went in; a reset only drops some.
    size_t backwards = 0;
    for (size_t i = 1; i < taken.size(); ++i) backwards += taken[i] <= taken[i - 1];
    EXPECT_EQ(backwards, 0u) << taken.size();
}

TEST_F(QueueTest, FramesOutsideOneTo255BytesAreRefused) {
    std::string big(256, 'x');
    EXPECT_FALSE(SendHostCmd(1, "", false, AnsLog));
    EXPECT_FALSE(SendHostData(1, big, false));
    EXPECT_TRUE(SendHostData(1, big.substr(0, 255), false));
    auto q = TakeQueue();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].length, 255);
    // A zero follows even the longest payload, so it can be read as text; the payload array needs
    // room for 256 bytes.
    EXPECT_EQ(q[0].payload[255], 0);
}

TEST_F(QueueTest, BinaryPayloadIsCopiedExactly) {
    std::vector<uint8_t> bytes(255);
    for (int i = 0; i < 255; ++i) bytes[i] = static_cast<uint8_t>(i);
    // The source has no terminator and begins with a zero, so the copy has to go by the length: a
    // string copy would stop at the first byte.
    ASSERT_TRUE(SendHostDataBin(2, bytes.data(), 255));  // no byte read beyond the end
    auto q = TakeQueue();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(std::vector<uint8_t>(q[0].payload, q[0].payload + 255), bytes);
    EXPECT_EQ(q[0].code, 0);
}

TEST_F(QueueTest, EchoOfCommandsAndData) {
    ASSERT_TRUE(SendHostCmd(3, "C N0BBB", true, AnsLog));
    auto runs = Drain(3);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], std::make_pair(1, std::string("* C N0BBB\n")));
    ASSERT_TRUE(SendHostData(2, "hello\r", true));
    EXPECT_EQ(DrainText(2), "hello\r");
    // Own data makes the channel busy and sets its counter to 999, which gets it polled at the
    // next tick.
    EXPECT_EQ(Channels().slot[2].activity.load(), kBusy);
    EXPECT_EQ(Channels().slot[2].pollCounter.load(), 999);
    ASSERT_TRUE(SendHostCmd(255, "G", true, AnsGeneralPoll));  // no ring for 255
    auto q = TakeQueue();
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[0].code, 1);
    EXPECT_EQ(q[1].code, 0);
    EXPECT_EQ(q[2].channel, 255);
    EXPECT_EQ(q[2].answerKind, AnsGeneralPoll);
}

TEST_F(QueueTest, ChunkedDataKeepsThePacketLength) {
    Cfg().PacLen[1] = 4;
    ASSERT_TRUE(SendHostDataChunked(1, "abcdefghij", false));
    auto q = TakeQueue();
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(Payload(q[0]), "abcd");
    EXPECT_EQ(Payload(q[2]), "ij");
}

TEST_F(QueueTest, FixedCommandsAndClock) {
    env.clock.Set({1997, 3, 1, 9, 5, 7, 0});
    Cfg().DispCmd = 0;
    SendLinkQuery(1);
    SendConnectQuery(2);
    SendOwnCallQuery(3);
    SendGeneralPoll();
    SetTncClock();
    auto q = TakeQueue();
    std::vector<std::string> texts;
    for (auto& e : q)
        texts.push_back(std::to_string(e.channel) + Payload(e) + std::to_string(e.answerKind));
    // Each string runs channel, payload and answer kind together: "255G5" is G on channel 255 with
    // kind 5, and "0K 01.03.970" is K 01.03.97 on channel 0 with kind 0, the date with the day
    // first.
    EXPECT_EQ(texts, (std::vector<std::string>{"1l1", "2c2", "3i3", "255G5", "0K 09:05:070",
                                               "0K 01.03.970"}));
}

TEST_F(QueueTest, OwnCallGetsTheChannelAsSsidWhenSharedAndPartnerElsewhere) {
    ChannelTable& t = Channels();
    t.slot[1].ownCall = "N0AAA";
    t.slot[2].ownCall = "N0AAA";
    t.slot[1].link.LinkState = 4;
    t.slot[1].connectPath = "n0bbb via 1:N0DIG";
    // Channel 1 is connected under the same own call, and its path and the new one both normalise
    // to N0BBB N0DIG. A second link between the same pair of calls could not be told from the
    // first, so channel 2 appends its number as SSID.
    SetOwnCallWithSSID(2, true, "N0BBB VIA N0DIG");
    auto q = TakeQueue();
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(Payload(q[0]), "I N0AAA-2");
    EXPECT_EQ(Payload(q[1]), "i");
    EXPECT_EQ(status.LastCode("SetSSID"), 2);
    // Not connected elsewhere, or SSID mode off: the plain call.
    SetOwnCallWithSSID(2, true, "N0CCC");
    SetOwnCallWithSSID(2, false, "N0BBB VIA N0DIG");
    q = TakeQueue();
    ASSERT_EQ(q.size(), 4u);
    EXPECT_EQ(Payload(q[0]), "I N0AAA");
    EXPECT_EQ(Payload(q[2]), "I N0AAA");
}

TEST_F(QueueTest, OwnCallsOnFreeChannelsOnly) {
    ChannelTable& t = Channels();
    for (int ch = 0; ch < 5; ++ch) t.slot[ch].ownCall = "N0AA" + std::to_string(ch);
    t.slot[2].link.LinkState = 4;
    t.slot[3].link.LinkState = 0;  // others stay 16, not known
    // Only the connected channel 2 is left out; a state not yet known counts as free.
    SetOwnCallsOnFreeChannels();
    std::vector<int> channels;
    for (auto& e : TakeQueue())
        if (e.payload[0] == 'I') channels.push_back(e.channel);
    EXPECT_EQ(channels, (std::vector<int>{0, 1, 3, 4}));
}

TEST_F(QueueTest, NoOwnCallSendsNoIButAsksForTheCall) {
    for (const char* call : {"", "   "}) {
        env.bus.Take();
        SetOwnCall(call, 0);
        EXPECT_TRUE(TakeQueue().empty()) << "[" << call << "]";
        EXPECT_EQ(status.LastCode("No own call"), 0);
        const auto posted = env.bus.Take();
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].msg, WM_COMMAND);
        EXPECT_EQ(posted[0].mp1, static_cast<MParam>(kCmdOwnCalls));
    }
}

TEST(NormalisePartnerTest, Forms) {
    EXPECT_EQ(NormalisePartner("n0bbb via 1:N0DIG,dl1xyz"), "N0BBB N0DIG DL1XYZ");
    // Here "ab" and "N0X" are dropped for their length. N0X is measured after its "1:" has gone,
    // as "1:N0X" would be as long as N0DIG, which stays.
    EXPECT_EQ(NormalisePartner("  ab  1:N0X n0call  "), "N0CALL");
}

using RingTest = LinkTest;

TEST_F(RingTest, SevenHundredNinetyNineFitTheNextWaitsAndIsDropped) {
    for (int i = 0; i < 799; ++i) WriteRBuf(1, static_cast<char>('a' + i % 26), 0);
    EXPECT_TRUE(RBufFull(1));
    EXPECT_EQ(CheckRBuf(1), 799);
    int64_t before = env.clock.MonotonicMs();
    WriteRBuf(1, '!', 0);
    EXPECT_EQ(env.clock.MonotonicMs() - before, 2000);
    // While it waits, the writer asks the window ten times to read, once per 200 ms on average,
    // and then gives up.
    EXPECT_EQ(env.bus.Count(WM_READ_RBUF), 10u);
    EXPECT_EQ(status.LastCode("WriteRBuf: Ringbuffer full."), 1);
    EXPECT_EQ(CheckRBuf(1), 799) << "ring neither overrun nor emptied";
    // While it stays full, further characters are dropped without waiting.
    WriteRBuf(1, '!', 0);
    EXPECT_EQ(env.clock.MonotonicMs() - before, 2000);
    std::string all = DrainText(1);
    ASSERT_EQ(all.size(), 799u);
    EXPECT_EQ(all.find('!'), std::string::npos);
    // Room again: writes go in at once.
    WriteRBuf(1, 'z', 0);
    EXPECT_EQ(DrainText(1), "z");
    EXPECT_EQ(RBufReceived(1), 800u);
}

// A window that reads its ring as soon as it is told to.
class ReadingBus final : public IWindowBus {
  public:
    void Post(WindowId, uint32_t, MParam, MParam) override { ++posts; }
    // Send reads the ring before it returns, Post only counts; the two counters show which way a
    // full ring was reported.
    MParam Send(WindowId to, uint32_t msg, MParam, MParam) override {
        ++sends;
        if (msg != WM_READ_RBUF) return 0;
        char text[kRBufSize];
        int len = 0;
        uint8_t colour = 0;
        ReadRBuf(to.channel, text, len, colour);  // one run, as a window does
        drained.append(text, static_cast<size_t>(len));
        return 0;
    }
    int posts = 0, sends = 0;
    std::string drained;
};

TEST_F(RingTest, AFullRingOnTheWindowThreadIsReadAtOnceNotWaitedFor) {
    ReadingBus bus;
    TheEnv().bus = &bus;
    for (int i = 0; i < 799; ++i) WriteRBuf(1, 'a', 1);
    int64_t before = env.clock.MonotonicMs();
    // The echo of a long input line is written on the window thread.
    std::thread window([] {
        // The mark holds for the calling thread, so it is set in a thread of its own and the
        // test's thread stays unmarked. A window thread that slept here could not read its own
        // ring, so the writer has to use Send and not wait.
        MarkMainThread();
        WriteRBuf(1, '!', 1);
    });
    window.join();
    TheEnv().bus = &env.bus;
    EXPECT_EQ(env.clock.MonotonicMs() - before, 0) << "no sleep on the window thread";
    EXPECT_EQ(bus.posts, 0);
    EXPECT_EQ(bus.sends, 1);
    EXPECT_EQ(bus.drained.size(), 799u);
    EXPECT_EQ(DrainText(1), "!") << "nothing dropped";
    EXPECT_FALSE(OnMainThread());
}

TEST_F(RingTest, RunsOfOneColourComeOutOneAtATime) {
    WriteRBufText(2, "ab", 0);
    WriteRBufText(2, "cd", 1);
    WriteRBuf(2, 'e', 0);
    char text[kRBufSize];
    int len = 0;
    uint8_t colour = 9;
    // True means that more waits behind this run. The last run comes with false, as does an empty
    // ring, so a reader must look at len even after false.
    EXPECT_TRUE(ReadRBuf(2, text, len, colour));
    EXPECT_EQ(std::string(text), "ab");
    EXPECT_EQ(colour, 0);
    EXPECT_TRUE(ReadRBuf(2, text, len, colour));
    EXPECT_EQ(std::string(text, len), "cd");
    EXPECT_EQ(colour, 1);
    EXPECT_FALSE(ReadRBuf(2, text, len, colour));
    EXPECT_EQ(std::string(text), "e");
    EXPECT_FALSE(ReadRBuf(2, text, len, colour));
    EXPECT_EQ(len, 0);
}

TEST_F(RingTest, CountIsRightAfterTheWrap) {
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 500; ++i) WriteRBuf(0, 'x', 0);
        EXPECT_EQ(CheckRBuf(0), 500);
        DrainText(0);
    }
    // With 800 places, the 1500 characters before leave both positions at 700; 300 more take the
    // write position to 200, and the count is 200 - 700 + 800 = 300.
    for (int i = 0; i < 300; ++i) WriteRBuf(0, 'y', 0);
    EXPECT_EQ(CheckRBuf(0), 300);  // write position now behind read position
}

TEST_F(RingTest, TwoWritersNeverOverrunAFullRing) {
    for (int round = 0; round < 20; ++round) {
        auto writer = [] {
            // Two writers bring 1000 characters for 799 places, so the ring fills in each round.
            // The test for room and the store must be one step: if both writers saw the last place
            // free, the write position would catch up with the read position and a full ring would
            // look empty.
            for (int i = 0; i < 500; ++i) WriteRBuf(3, 'w', 0);
        };
        std::thread a(writer), b(writer);
        a.join();
        b.join();
        ASSERT_EQ(CheckRBuf(3), 799) << round;
        DrainText(3);
    }
}

TEST_F(RingTest, ChannelsOutsideTheTableHaveNoRing) {
    WriteRBuf(5, 'x', 0);
    // 255 is the general poll's channel, and the table here has channels 0 to 4, so such numbers
    // must be turned away before they index a slot.
    WriteRBuf(255, 'x', 0);
    WriteRBuf(-1, 'x', 0);
    EXPECT_EQ(CheckRBuf(5), 0);
    EXPECT_FALSE(RBufFull(255));
}

}  // namespace
}  // namespace qv::test
