// The frame receiver fed through the in-memory connection.
#include <thread>

#include "LinkFixture.h"
#include "core/MessageIds.h"
#include "link/FrameReceiver.h"
#include "link/LinkEvents.h"
#include "link/TransferDisplay.h"

namespace qv::test {
namespace {

// Feeds raw bytes into the test connection, calls ReceiveFrame and looks at what comes out: link
// events in a queue, text in the channel buffers, messages on the bus and lines in the status log.
// TextFrame and DataFrame build the two frame layouts, one ended by a 0 and one led by a length
// byte. Events and ApplyAnswers stand in for the main thread and both empty the same queue, so a
// test can use just one of them for a given frame. A reply is sorted by the pendingAnswer of its
// channel, which has to be set before the frame is read.
class ReceiveFrameTest : public LinkTest {
  protected:
    // The queued link events as "<kind letter><channel>:<text>", taken.
    static std::vector<std::string> Events() {
        // Indexed by the number of the kind, so the letters must stay in the order of the enum and
        // grow with it.
        static const char kLetter[] = "sclia";  // by LinkEventKind
        std::vector<std::string> out;
        for (const LinkEvent& e : TakeLinkEvents())
            out.push_back(kLetter[static_cast<int>(e.kind)] + std::to_string(e.channel) + ":" +
                          e.text);
        return out;
    }
    // The main thread's side: queued command answers into the log.
    static void ApplyAnswers() {
        for (const LinkEvent& e : TakeLinkEvents()) {
            // A fatal check only leaves this helper, not the test that called it, and the events
            // already taken are gone.
            ASSERT_EQ(e.kind, LinkEventKind::AnswerLog);
            AppendAnswerLog(e.channel, e.text);
        }
    }
    // Channel, code, the text and a closing 0: "IUSC" becomes 7 bytes. A 0 inside the text would
    // end the frame early.
    static std::vector<uint8_t> TextFrame(int ch, int code, const std::string& text) {
        std::vector<uint8_t> f;
        f.reserve(text.size() + 3);
        f.push_back(static_cast<uint8_t>(ch));
        f.push_back(static_cast<uint8_t>(code));
        for (char c : text) f.push_back(static_cast<uint8_t>(c));
        f.push_back(0);
        return f;
    }
    // The length byte holds the size less one, so 1 to 256 bytes fit: 256 is sent as 255. The body
    // must not be empty, as 0 less one wraps to 255 and announces 256 bytes.
    static std::vector<uint8_t> DataFrame(int ch, int code, const std::vector<uint8_t>& body) {
        std::vector<uint8_t> f;
        f.reserve(body.size() + 3);
        f.push_back(static_cast<uint8_t>(ch));
        f.push_back(static_cast<uint8_t>(code));
        f.push_back(static_cast<uint8_t>(body.size() - 1));
        for (uint8_t b : body) f.push_back(b);
        return f;
    }
};

TEST_F(ReceiveFrameTest, NothingThereGivesFalseAtOnce) {
    EXPECT_FALSE(ReceiveFrame());
}

TEST_F(ReceiveFrameTest, CodeZeroIsAFrameWithoutContent) {
    // Two bytes are the whole frame, without length or closing 0. True means that a frame was
    // read, not that there is anything to show.
    Feed({1, 0});
    EXPECT_TRUE(ReceiveFrame());
    EXPECT_EQ(CheckRBuf(1), 0);
}

TEST_F(ReceiveFrameTest, AFrameThatBringsSomethingWakesTheSleepingMainTimerOnceUntilTaken) {
    // Take empties the bus, so each call counts only the wakes since the call before.
    const auto wakes = [this] {
        size_t n = 0;
        for (const PostedMessage& p : env.bus.Take()) n += p.msg == WM_QV_TIMER_WAKE;
        return n;
    };
    Feed({1, 0});  // the empty answer to a poll
    ASSERT_TRUE(ReceiveFrame());
    Channels().pendingAnswer[255] = AnsGeneralPoll;
    // The list of channels ends at once with its 0. The kind was set first because it decides how
    // this answer is read, and it must be set again for the next poll, as each answer resets it.
    Feed({255, 1, 0});  // a general poll with no channel marked
    ASSERT_TRUE(ReceiveFrame());
    EXPECT_EQ(wakes(), 0u);
    Feed(DataFrame(1, 7, Bytes("hello")));
    ASSERT_TRUE(ReceiveFrame());
    Feed(TextFrame(1, 3, "(1) CONNECTED to N0X"));
    ASSERT_TRUE(ReceiveFrame());
    EXPECT_EQ(wakes(), 1u) << "one message until the main thread took it";
    // Arms the wake again; without it the next frame would post no message however much it
    // brought.
    MainTimerWakeTaken();
    Channels().pendingAnswer[255] = AnsGeneralPoll;
    // The list holds channel numbers plus one, so 2 stands for channel 1.
    Feed({255, 1, 2, 0});  // channel 1 marked
    ASSERT_TRUE(ReceiveFrame());
    EXPECT_EQ(wakes(), 1u);
}

TEST_F(ReceiveFrameTest, ALinkReplyThatRepeatsTheLastOneWaitsForTheNextTickWithoutAWake) {
    // This count also arms the wake again, so a 0 in the table comes from the repeated reply and
    // not from a wake that is still waiting to be taken.
    const auto wakes = [this] {
        size_t n = 0;
        for (const PostedMessage& p : env.bus.Take()) n += p.msg == WM_QV_TIMER_WAKE;
        MainTimerWakeTaken();
        return n;
    };
    // Besides building the frame it sets the pending kind, so it has to be called anew for each
    // reply that is fed.
    const auto reply = [](int ch, const char* text) {
        Channels().pendingAnswer[ch] = AnsLink;
        return TextFrame(ch, 1, text);
    };
    // The comparison is kept per channel: channel 2 repeats channel 1's text and still counts as
    // new, and channel 1 is later compared with its own last reply, not with the one in between.
    struct Step {
        int channel;
        const char* text;
        size_t wakes;
        bool pending;
    } steps[] = {
        {1, "0 0 0 0 0 0", 1, true},   // the first one
        {1, "0 0 0 0 0 0", 0, false},  // the same again
        {2, "0 0 0 0 0 0", 1, true},   // another channel's first
        {1, "0 0 0 0 0 3", 1, true},   // a new link state
        {1, "0 0 0 0 0 3", 0, false},
    };
    for (const Step& st : steps) {
        // Empties the queue, held-back repeats included, so that the pending flag below speaks for
        // this step alone.
        TakeLinkEvents();
        Feed(reply(st.channel, st.text));
        ASSERT_TRUE(ReceiveFrame());
        EXPECT_EQ(wakes(), st.wakes) << st.channel << " " << st.text;
        EXPECT_EQ(LinkEventsPending(), st.pending) << st.channel << " " << st.text;
    }
    // Repeated or not, every reply is applied, in order, by the next tick that runs.
    Feed(reply(1, "0 0 0 0 0 3"));
    ASSERT_TRUE(ReceiveFrame());
    Feed(reply(1, "0 0 0 0 0 4"));
    ASSERT_TRUE(ReceiveFrame());
    Feed(reply(1, "0 0 0 0 0 4"));
    ASSERT_TRUE(ReceiveFrame());
    std::vector<std::string> texts;
    // Four texts for three replies fed here: the first is the fifth step's repeat, which nothing
    // has taken yet. Taking the events hands over repeats too, even while LinkEventsPending gives
    // false for them.
    for (const LinkEvent& e : TakeLinkEvents()) texts.push_back(e.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"0 0 0 0 0 3", "0 0 0 0 0 3", "0 0 0 0 0 4",
                                               "0 0 0 0 0 4"}))
        << "the table's last reply waited as well";
    EXPECT_FALSE(LinkEventsPending());
}

TEST_F(ReceiveFrameTest, RejectedHeadersFlushTheRest) {
    // The reported code is the offending number itself: the channel for a bad channel, the code
    // for a bad code. The frame for channel 200 is well formed otherwise, so only its channel can
    // be the reason.
    struct Case {
        std::vector<uint8_t> frame;
        const char* message;
        int code;
    } cases[] = {
        {{255, 2, 'X', 0}, "Frame Header CHANNEL corrupt.", 255},  // only code 1 on 255
        {{5, 1, 'X', 0}, "Frame Header CHANNEL corrupt.", 5},      // 5 slots: 0..4
        {{200, 7, 0, 'A'}, "Frame Header CHANNEL corrupt.", 200},
        {{1, 8, 'X', 0}, "Frame Header CODE corrupt.", 8},
    };
    for (const Case& c : cases) {
        Feed(c.frame);
        EXPECT_FALSE(ReceiveFrame());
        EXPECT_EQ(status.LastCode(c.message), c.code);
        EXPECT_EQ(linkEnd->Available(), 0u) << "rest of the frame flushed";
    }
    // Nothing of a rejected frame may have reached the buffer of a valid channel.
    for (int ch = 0; ch < 5; ++ch) EXPECT_EQ(CheckRBuf(ch), 0);
    // In step again: the next frame is read normally.
    Feed({0, 0});
    EXPECT_TRUE(ReceiveFrame());
}

TEST_F(ReceiveFrameTest, CommandAnswerGoesToTheLogNotTheWindow) {
    Feed(TextFrame(0, 1, "IUSC"));
    ASSERT_TRUE(ReceiveFrame());
    EXPECT_TRUE(Channels().answerLog.empty()) << "V24Thread leaves it to the main thread";
    ApplyAnswers();
    EXPECT_EQ(Channels().answerLog.view(), "\n(0) IUSC");
    EXPECT_EQ(CheckRBuf(0), 0);
    EXPECT_EQ(env.bus.Count(WM_COMMAND), 1u);
    // Code 2, a refusal, takes the same path as code 1, and each entry gets a line end and its
    // channel number in front.
    Feed(TextFrame(2, 2, "INVALID COMMAND: Q"));
    ASSERT_TRUE(ReceiveFrame());
    ApplyAnswers();
    EXPECT_EQ(Channels().answerLog.view(), "\n(0) IUSC\n(2) INVALID COMMAND: Q");
}

TEST_F(ReceiveFrameTest, AnswerLogDropsItsFirstHalfWhenLong) {
    // An entry is the 200 characters plus the five of "\n(0) ", so 205.
    std::string text(200, 'x');
    for (int i = 0; i < 6; ++i) {
        Feed(TextFrame(0, 1, text));
        ASSERT_TRUE(ReceiveFrame());
    }
    // The length is checked before an entry is added: the fifth finds 820 and goes in uncut, to
    // 1025, and only the sixth finds the log over 1000.
    ApplyAnswers();
    // 5 entries of 205 = 1025 > 1000: the sixth drops 500 first.
    EXPECT_EQ(Channels().answerLog.size(), 1025u - 500u + 205u);
}

TEST_F(ReceiveFrameTest, RepliesAreQueuedInOrderByThePendingAnswerKind) {
    struct Case {
        int ch;
        int16_t kind;
        const char* text;
    } cases[] = {{1, AnsLink, "0 0 0 0 0 4"},
                 {2, AnsConnect, "N0BBB"},
                 {3, AnsOwnCall, "N0AAA"},
                 {4, AnsNone, "dropped"}};
    // The kind is set for one reply at a time. AnsNone leaves no event at all, so four replies
    // give three events, and none of them ends up in the answer log.
    for (const Case& c : cases) {
        Channels().pendingAnswer[c.ch] = c.kind;
        Feed(TextFrame(c.ch, 1, c.text));
        ASSERT_TRUE(ReceiveFrame());
        EXPECT_EQ(Channels().pendingAnswer[c.ch].load(), AnsLog) << "reset after the answer";
    }
    EXPECT_EQ(Events(), (std::vector<std::string>{"l1:0 0 0 0 0 4", "c2:N0BBB", "i3:N0AAA"}));
    EXPECT_TRUE(Channels().answerLog.empty());
}

TEST_F(ReceiveFrameTest, GeneralPollAnswerMarksChannels) {
    Channels().pendingAnswer[255] = AnsGeneralPoll;
    // 02 04: channels 1 and 3; 06 is beyond 5 slots and ignored; 01 is the monitor.
    Feed({255, 1, 2, 4, 6, 1, 0});
    ASSERT_TRUE(ReceiveFrame());
    int marks[5];
    // From the list, 2, 4 and 1 mark channels 1, 3 and 0; 6 would be channel 5, one past the last
    // slot.
    for (int ch = 0; ch < 5; ++ch) marks[ch] = Channels().slot[ch].generalPollMarks;
    EXPECT_EQ(std::vector<int>(marks, marks + 5), (std::vector<int>{1, 1, 0, 1, 0}));
    EXPECT_EQ(Channels().pendingAnswer[255].load(), AnsLog);
}

TEST_F(ReceiveFrameTest, LinkStatusTextIsShownAndHandedToTracking) {
    Feed(TextFrame(2, 3, "(2) CONNECTED to N0BBB"));
    ASSERT_TRUE(ReceiveFrame());
    Feed(TextFrame(2, 3, "(2) DISCONNECTED fm N0BBB"));
    ASSERT_TRUE(ReceiveFrame());
    // Both, in order: a second text never replaces one not yet taken.
    EXPECT_EQ(Events(), (std::vector<std::string>{"s2:(2) CONNECTED to N0BBB",
                                                  "s2:(2) DISCONNECTED fm N0BBB"}));
    auto runs = Drain(2);
    // Two runs for each status text: a line end under one number, then the text under another.
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0], std::make_pair(6, std::string("\n")));
    // The closing 0 of the frame is kept in the buffer. It is added as a character because a "\0"
    // in a literal would end the string there.
    EXPECT_EQ(runs[1], std::make_pair(2, std::string("(2) CONNECTED to N0BBB") + '\0' + "\n"));
}

TEST_F(ReceiveFrameTest, MonitorHeaderWithNewLineAndHeardList) {
    std::string heard;
    TheLinkHooks().recordHeard = [&](const char* h) { heard = h; };
    Feed(TextFrame(0, 5, "fm N0ABC to N0BBS ctl I00^ pid F0"));
    ASSERT_TRUE(ReceiveFrame());
    // Code 5 announces a header whose information follows in a code 6 frame; code 4, used below,
    // is a header on its own.
    Feed(DataFrame(0, 6, Bytes("hello\r")));
    ASSERT_TRUE(ReceiveFrame());
    EXPECT_EQ(heard, "fm N0ABC to N0BBS ctl I00^ pid F0");
    EXPECT_EQ(Receiver().lastMonitorHeader.view(), heard);
    auto runs = Drain(0);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].first, 4);
    EXPECT_EQ(runs[0].second, "\nfm N0ABC to N0BBS ctl I00^ pid F0" + std::string(1, '\0') + "\n");
    // On the monitor channel a line end is added after the data's own carriage return; a link
    // channel gets none, as DataOfALinkChannelPassesTheInspector shows.
    EXPECT_EQ(runs[1], std::make_pair(0, std::string("hello\r\n")));

    // Without MonNewLine the line end before the header goes away, and without MhdActive the heard
    // list is not called. The old text is cleared first so that an uncalled hook can be told from
    // a repeated one.
    Cfg().MonNewLine = 0;
    Cfg().MhdActive = 0;
    heard.clear();
    Feed(TextFrame(0, 4, "fm N0BBS to N0ABC ctl RR1v"));
    ASSERT_TRUE(ReceiveFrame());
    EXPECT_EQ(heard, "");
    EXPECT_EQ(DrainText(0), "fm N0BBS to N0ABC ctl RR1v" + std::string(1, '\0') + "\n");
}

TEST_F(ReceiveFrameTest, BinaryMonitorFrameIsHidden) {
    // (The pipe gets it whole: tests/pipes.)
    std::vector<uint8_t> body(256, 'a');
    for (int i = 0; i < 70; ++i) body[i * 3] = 7;  // 70 of 256 outside 32..165 (> 64)
    Feed(DataFrame(0, 6, body));
    ASSERT_TRUE(ReceiveFrame());
    EXPECT_EQ(DrainText(0), "[256 BYTE BINARY DATA]\n");

    // 64 outside is not more than a quarter: shown as it is.
    std::vector<uint8_t> text(256, 'a');
    // Spread over every third place up to 189, so 64 different bytes are hit, exactly a quarter of
    // 256.
    for (int i = 0; i < 64; ++i) text[i * 3] = 200;
    Feed(DataFrame(0, 6, text));
    ASSERT_TRUE(ReceiveFrame());
    // The 256 bytes and the line end added on the monitor channel.
    EXPECT_EQ(DrainText(0).size(), 257u);
}

TEST_F(ReceiveFrameTest, TextOverTheFrameLimitIsABrokenFrameCountedOnce) {
    // 255 bytes and the 0 are the most a text holds.
    Feed(TextFrame(1, 3, std::string(255, 'x')));
    ASSERT_TRUE(ReceiveFrame());
    // Takes the event of the good frame, so that the empty queue checked below is the broken
    // frame's doing.
    ASSERT_EQ(TakeLinkEvents().size(), 1u);
    DrainText(1);
    // One byte more, or a text that never ends (a megabyte without its 0).
    for (size_t size : {size_t{256}, size_t{1} << 20}) {
        SCOPED_TRACE(size);
        {
            // The list of status lines is shared under this mutex. It is emptied so that the count
            // of 1 holds for each round by itself.
            std::lock_guard<std::mutex> g(status.m);
            status.lines.clear();
        }
        std::vector<uint8_t> endless{1, 3};
        // Keeps the two header bytes and fills up with size letters. Only the 256 case then gets
        // its 0, which makes it a complete frame one byte too long.
        endless.resize(2 + size, 'y');
        if (size == 256) endless.push_back(0);
        Feed(endless);
        EXPECT_FALSE(ReceiveFrame());
        EXPECT_EQ(status.Count("ASCII-Z LEN corrupt."), 1);
        EXPECT_EQ(status.LastCode("ASCII-Z LEN corrupt."), 256);
        EXPECT_EQ(linkEnd->Available(), 0u) << "the rest flushed";
        EXPECT_TRUE(TakeLinkEvents().empty()) << "no status text from a broken frame";
        DrainText(1);
        // A normal frame directly afterwards shows that reading is in step again.
        Feed(TextFrame(1, 3, "CONNECTED to N0BBS"));
        ASSERT_TRUE(ReceiveFrame());
        EXPECT_EQ(Events(), std::vector<std::string>{"s1:CONNECTED to N0BBS"});
        DrainText(1);
    }
}

TEST_F(ReceiveFrameTest, ShortDataFrameIsProcessedWithWhatCame) {
    // The 9 stands for 10 bytes, four of them come, and the status line carries the 6 that are
    // missing. The frame still counts and its four bytes are shown.
    Feed({1, 7, 9, 'a', 'b', 'c', 'd'});  // announces 10
    ASSERT_TRUE(ReceiveFrame());
    EXPECT_EQ(status.LastCode("V24Read_N missed"), 6);
    EXPECT_EQ(DrainText(1), "abcd");
}

TEST_F(ReceiveFrameTest, TextThatBreaksOffIsDropped) {
    // Unlike a data frame cut short, a text without its closing 0 is given up whole and the call
    // returns false.
    Feed({1, 3, 'a', 'b'});
    EXPECT_FALSE(ReceiveFrame());
}

TEST_F(ReceiveFrameTest, FrameSplitOverSocketReadsIsStillWhole) {
    // Announces five bytes and brings two; the other thread feeds the last three while
    // ReceiveFrame is already waiting.
    Feed({1, 7, 4, 'a', 'b'});
    std::thread late([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(8));
        Feed({'c', 'd', 'e'});
    });
    // The result is kept and checked only after the join: a failed ASSERT returns at once, and
    // destroying a thread that was not joined ends the whole program.
    bool ok = ReceiveFrame();
    late.join();
    ASSERT_TRUE(ok);
    EXPECT_EQ(status.Count("V24Read_N missed"), 0);
    EXPECT_EQ(DrainText(1), "abcde");
}

TEST_F(ReceiveFrameTest, AFrameThatArrivedWholeCostsOneRead) {
    const std::string header = "fm N0AAA to N0BBB ctl I00 pid F0";
    std::vector<uint8_t> data(200, 'x');
    for (const auto& frame : {TextFrame(0, 4, header), DataFrame(1, 7, data)}) {
        Feed(frame);
        // Set to zero after feeding, so that only the reads made by ReceiveFrame are counted.
        transportReads = 0;
        ASSERT_TRUE(ReceiveFrame());
        EXPECT_EQ(transportReads, 1) << frame.size() << "-byte frame";
    }
    // Two answers that came together: one read, taken in their order.
    Drain(1);
    std::vector<uint8_t> both = DataFrame(1, 7, {'a', 'b'});
    // Joined into one block, so the first read brings both frames; what lies behind the first must
    // be kept for the next call.
    for (uint8_t b : DataFrame(1, 7, {'c'})) both.push_back(b);
    Feed(both);
    transportReads = 0;
    ASSERT_TRUE(ReceiveFrame());
    // Served from the bytes already read, without touching the connection again.
    ASSERT_TRUE(ReceiveFrame());
    EXPECT_EQ(transportReads, 1);
    EXPECT_EQ(DrainText(1), "abc");
}

TEST_F(ReceiveFrameTest, SlowPeerStillDeliversALongFrame) {
    // A TNC behind a network serial server: the bytes come at line speed,
    // the whole frame takes longer than the read time-out, no gap does.
    TheEnv().clock = &SystemClock();
    // Time-out and clock are set before the connection is opened anew, so the long frame runs
    // wholly under them.
    Cfg().PipeReadTOut = 10;
    CloseTnc();
    ASSERT_TRUE(OpenTnc());
    // Length 19 means 20 bytes, which then come one by one, 10 ms or more apart, as the letters a
    // to t. The frame so takes at least 200 ms.
    Feed({1, 7, 19});
    std::thread line([this] {
        for (int i = 0; i < 20; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Feed({static_cast<uint8_t>('a' + i)});
        }
    });
    bool ok = ReceiveFrame();
    // Joined before the first fatal check, for the same reason as in the split frame test.
    line.join();
    ASSERT_TRUE(ok);
    EXPECT_EQ(status.Count("V24Read_N missed"), 0);
    EXPECT_EQ(DrainText(1), "abcdefghijklmnopqrst");
}

TEST_F(ReceiveFrameTest, ActivityFollowsTheFrameLength) {
    // The sizes sit on both sides of each limit: on a link channel activity starts at 3 bytes and
    // turns busy at 255, on the monitor channel it turns busy already at 182.
    struct Case {
        int ch;
        size_t size;
        int activity;
    } cases[] = {{1, 1, kStandby}, {1, 2, kStandby}, {1, 3, kAktiv}, {1, 254, kAktiv},
                 {1, 255, kBusy},  {0, 181, kAktiv}, {0, 182, kBusy}};
    for (const Case& c : cases) {
        // Set back each time, because a frame of one or two bytes leaves the value as it is and
        // would otherwise show the case before.
        Channels().slot[c.ch].activity = kStandby;
        Feed(DataFrame(c.ch, c.ch == 0 ? 6 : 7, std::vector<uint8_t>(c.size, 'z')));
        ASSERT_TRUE(ReceiveFrame());
        EXPECT_EQ(Channels().slot[c.ch].activity.load(), c.activity) << c.ch << " " << c.size;
        // The stored length is the length byte as sent, one less than the number of data bytes.
        EXPECT_EQ(Channels().slot[c.ch].lastFrameLength, c.size - 1);
        Drain(c.ch);
    }
}

TEST_F(ReceiveFrameTest, PortPrefixCountsMonitorBytesPerPort) {
    Feed(TextFrame(0, 4, "2:fm N0A to N0B ctl UA-"));
    ASSERT_TRUE(ReceiveFrame());
    EXPECT_EQ(Cfg().TNC3MultiPort, 1);
    // 23 characters with the prefix, plus the closing 0.
    EXPECT_EQ(Receiver().portCounter[2].load(), 24u);
    Feed(TextFrame(0, 4, "fm N0A to N0B ctl UA-"));
    ASSERT_TRUE(ReceiveFrame());
    EXPECT_EQ(Cfg().TNC3MultiPort, 0);
    // A header without a prefix is booked on port 1: 21 characters and the 0. The multi-port
    // setting follows each header and goes back to 0.
    EXPECT_EQ(Receiver().portCounter[1].load(), 22u);
    Feed(TextFrame(0, 4, "3:fm N0A to N0B ctl UA-"));
    ASSERT_TRUE(ReceiveFrame());
    EXPECT_EQ(Receiver().currentPort.load(), 0);
    // Port 3 is not counted: the sum is still 24 + 22, and the current port falls back to 0.
    EXPECT_EQ(Receiver().portCounter[1].load() + Receiver().portCounter[2].load(), 46u);
}

TEST_F(ReceiveFrameTest, MailNoticeForAnOwnCall) {
    Channels().slot[0].ownCall = "N0AAA";
    Cfg().MailBakeShow = 1;
    TheLinkHooks().hideAllMode = [] { return true; };
    int sounds = 0;
    TheLinkHooks().playNewMailSound = [&] { ++sounds; };
    // The call must stand as a word of its own, so N0AAAX does not match. Case does not matter,
    // and the end of the text or a carriage return ends the word as well as a space does.
    struct Case {
        const char* info;
        bool match;
    } cases[] = {{"N0AAAX N0BBB", false},
                 {"mail for n0aaa dl1xx", true},
                 {"mail for N0AAA", true},
                 {"n0aaa\r", true}};
    for (const Case& c : cases) {
        // Clears the match of the case before, so that newMail speaks for this text only.
        ClearNewMail();
        Feed(TextFrame(0, 5, "fm N0BBS to MAILS ctl UI^ pid F0"));
        ASSERT_TRUE(ReceiveFrame());
        // The header to MAILS only marks a notice as pending. The data frame after it decides, and
        // it takes the mark away whether or not a call was found.
        EXPECT_EQ(Receiver().mail.pending.load(), 1);
        Feed(DataFrame(0, 6, Bytes(c.info)));
        ASSERT_TRUE(ReceiveFrame());
        EXPECT_EQ(Receiver().mail.newMail.load(), c.match ? 1 : 0) << c.info;
        EXPECT_EQ(Receiver().mail.pending.load(), 0);
    }
    // Three of the four texts match, with one sound and one message for each.
    EXPECT_EQ(sounds, 3);
    EXPECT_EQ(env.bus.Count(WM_COMMAND), 3u);
    EXPECT_EQ(Receiver().mail.noticeTime.view(), "01.03.97 12:00:00");
    // The call is kept in the spelling of the own call, although the last text had it in small
    // letters.
    EXPECT_EQ(Receiver().mail.matchedCall.view(), "N0AAA");
}

TEST_F(ReceiveFrameTest, EmptyOwnCallNeverMatchesAMailNotice) {
    Feed(TextFrame(0, 5, "fm N0BBS to MAILS ctl UI^ pid F0"));
    ASSERT_TRUE(ReceiveFrame());
    Feed(DataFrame(0, 6, Bytes("anything")));
    ASSERT_TRUE(ReceiveFrame());
    // An empty string is found in any text, so a channel without an own call has to be left out of
    // the search.
    EXPECT_EQ(Receiver().mail.newMail.load(), 0);
}

TEST_F(ReceiveFrameTest, QrvCallInAHeaderIsReported) {
    Cfg().QrvAct2 = 1;
    // The entry is compared with the header text regardless of case. With "fm" in it, it fits the
    // station as sender and not as addressee.
    Cfg().QrvCall2 = "fm n0qrv";
    Feed(TextFrame(0, 4, "fm N0QRV to CQ ctl UI^"));
    ASSERT_TRUE(ReceiveFrame());
    auto posts = env.bus.Take();
    // The wake is not what is tested here; without it exactly one message must be left.
    std::erase_if(posts, [](const PostedMessage& p) { return p.msg == WM_QV_TIMER_WAKE; });
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].msg, WM_QRV_HIT);
    // The number of the entry that matched, here the second.
    EXPECT_EQ(posts[0].mp1, 2);
    EXPECT_EQ(env.sound.beeps, (std::vector<std::pair<int, int>>{{1200, 40}, {2400, 40}}));
}

TEST_F(ReceiveFrameTest, DataOfALinkChannelPassesTheInspector) {
    std::string inspected;
    TheLinkHooks().inspectByte = [&](int ch, uint8_t b) {
        EXPECT_EQ(ch, 3);
        inspected += static_cast<char>(b);
        // A default result changes nothing, so the bytes go on to the window as they came. The
        // carriage return passes the hook as well.
        return InspectResult{};
    };
    Feed(DataFrame(3, 7, Bytes("line\r")));
    ASSERT_TRUE(ReceiveFrame());
    EXPECT_EQ(inspected, "line\r");
    EXPECT_EQ(DrainText(3), "line\r");  // no line end added on a link channel
}

TEST_F(ReceiveFrameTest, AutoBinReceptionDrawsBannerBarAndSummary) {
    ChannelSlot& s = Channels().slot[1];
    Cfg().p7plNoLogInfoTX = 1;  // the summary stays in the window
    std::vector<uint8_t> written;
    // Plays the inspector: at the carriage return after the header it switches the slot to binary
    // reception and reports the start. From then on the bytes of the same frame must go to
    // writeAutoBinByte instead.
    TheLinkHooks().inspectByte = [&](int, uint8_t b) {
        InspectResult r;
        if (b == '\r' && !s.autoBinActive) {  // the header line ended
            s.autoBinActive = 1;
            s.captureOpen = 1;
            s.expectedSize = 4;
            s.capturedBytes = 0;
            r.autoBinStarted = true;
        }
        return r;
    };
    TheLinkHooks().writeAutoBinByte = [&](int, uint8_t b) {
        written.push_back(b);
        // The fourth byte reaches expectedSize, and the hook itself closes the reception.
        // finalBytes keeps the size for the summary.
        if (++s.capturedBytes == s.expectedSize) {
            s.autoBinActive = 0;
            s.captureOpen = 0;
            s.finalBytes = s.capturedBytes;
        }
    };
    TheLinkHooks().transferBanner = [](int, bool autoBin) {
        return std::string(autoBin ? "<BIN>" : "<7P>");
    };
    TheLinkHooks().transferSummary = [](int) { return std::string("<END>"); };
    // Header line and all four data bytes come in one frame, so the switch from text to binary
    // happens in the middle of it.
    Feed(DataFrame(1, 7, Bytes("#BIN#4\r\x01\x02\x03\x04")));
    ASSERT_TRUE(ReceiveFrame());
    EXPECT_EQ(written, (std::vector<uint8_t>{1, 2, 3, 4}));
    std::string bar(71, static_cast<char>(219));
    // The carriage return gives way to the banner, and the four data bytes show only as the bar,
    // at its full 71 characters.
    EXPECT_EQ(DrainText(1), "#BIN#4<BIN>" + bar + "<END>");
}

TEST_F(ReceiveFrameTest, DefaultSummaryOfAnAutoBinReception) {
    ChannelSlot& s = Channels().slot[1];
    s.xferStart = 1000;
    s.xferEnd = 1125;
    s.finalBytes = 1250;
    s.captureKind = 3;
    s.checksum = 7908;
    // Texts of the catalogue are not loaded here: only the figures show.
    EXPECT_EQ(DefaultTransferSummary(1), "\r: 02:05\r: 10 cps\r: 7908\r");
    // With no time passed there is no rate to work out, and with captureKind 1 the checksum is not
    // expected either: only the time is left.
    s.xferEnd = s.xferStart;
    s.captureKind = 1;
    EXPECT_EQ(DefaultTransferSummary(1), "\r: 00:00\r");
    // Three quarters of 71 are 53.25, rounded down. An expected size of 0 gives no bar instead of
    // a division by zero.
    EXPECT_EQ(BarLength(3, 4), 53);
    EXPECT_EQ(BarLength(5, 0), 0);
    std::string banner = DefaultTransferBanner(1, true);
    EXPECT_NE(banner.find("0......1......2"), std::string::npos);
    EXPECT_EQ(banner.substr(0, 5), "\r*** ");
    // The banner carries the time of the test's clock, so it can be compared exactly.
    EXPECT_NE(banner.find(" (12:00:00) ***\r"), std::string::npos);
}

}  // namespace
}  // namespace qv::test
