// Links over the simulated air: status texts, the L record, monitor headers,
// two TNCs talking, failures, busy stations, digipeaters and lost frames.
#include <gtest/gtest.h>

#include <algorithm>

#include "HostDriver.h"

namespace tncsim::test {
namespace {

// Keeps the order of arrival. The codes the tests ask for are 3 (link status), 4 (monitor header
// alone) and 5 (monitor header whose information follows as a code 6 answer).
std::vector<std::string> Texts(const std::vector<Answer>& as, int code) {
    std::vector<std::string> out;
    for (const auto& a : as)
        if (a.code == code) out.push_back(a.body);
    return out;
}

// Joins the connected data of all answers, so a test compares the text as a stream and does not
// depend on how it was cut into frames.
std::string Data(const std::vector<Answer>& as) {
    std::string out;
    for (const auto& a : as)
        if (a.code == 7) out += a.body;
    return out;
}

const char kTwoTncs[] =
    "air bitrate=1200 txdelay=100\ntnc N0AAA channels=4\ntnc N0BBB channels=4\n";

// The frame has 276 bytes, or 2208 bits, which alone would take 1840 ms at 1200 bit/s. The
// expected 1886 ms leave about 2.5 percent for stuffing. A bit rate of 0 stands for no air time at
// all, not for a division by zero.
TEST(Air, FramesTakeTheirTimeAtTheBitRate) {
    Sim sim;
    Load(sim, "air bitrate=1200 txdelay=0\n");
    AirFrame f;
    f.kind = FrameKind::I;
    f.info = std::string(256, 'x');
    // 19 bytes of frame around 257 bytes of pid and information, 8 bits each plus stuffing.
    EXPECT_EQ(sim.TheAir().DurationMs(f), 1886);
    sim.TheAir().Config().bitRate = 0;
    EXPECT_EQ(sim.TheAir().DurationMs(f), 0);
}

TEST(Link, TwoTncsConnectExchangeTextAndDisconnect) {
    Sim sim;
    Load(sim, kTwoTncs);
    HostDriver a(sim, "N0AAA"), b(sim, "N0BBB");
    a.EnterHostmode();
    b.EnterHostmode();
    a.Cmd(0, "m usic");
    ASSERT_EQ(a.Cmd(1, "C N0BBB"), (Answer{1, 0, ""}));
    // The six numbers of the L record are status messages waiting, received frames waiting, frames
    // not yet sent, frames sent but not acknowledged, tries, and the link state. The states used
    // in these tests are 0 disconnected, 1 link setup, 2 frame reject, 4 information transfer, 6
    // waiting for an acknowledgement, 7 busy, 8 partner busy and 11 both waiting and partner busy.
    EXPECT_EQ(a.Cmd(1, "L").body, "0 0 0 0 1 1");  // one try, link setup
    EXPECT_EQ(a.Cmd(1, "C").body, "N0BBB");
    a.Run(2000);
    EXPECT_EQ(Texts(a.Drain(1), 3), std::vector<std::string>{"(1) CONNECTED to N0BBB"});
    EXPECT_EQ(Texts(b.Drain(1), 3), std::vector<std::string>{"(1) CONNECTED to N0AAA"});
    EXPECT_EQ(a.Cmd(1, "L").body, "0 0 0 0 0 4");

    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(b.Data(1, "Line " + std::to_string(i) + " from B\r").code, 0);
    EXPECT_EQ(b.Cmd(1, "L").body,
              "0 0 2 1 0 4");  // one on the transmitter, two wait: TheFirmware's record
    a.Run(1200);
    // The poll on channel 255 lists each channel as its number plus one, because a zero byte ends
    // the text: 1 is channel 0, 2 is channel 1.
    EXPECT_EQ(a.Cmd(255, "G").body, "\x01\x02");    // monitor and channel 1 have something
    EXPECT_EQ(a.Cmd(1, "G1"), (Answer{1, 0, ""}));  // no status waits
    EXPECT_EQ(a.Cmd(1, "G0"), (Answer{1, 7, "Line 0 from B\r"}));
    a.Run(8000);
    EXPECT_EQ(b.Cmd(1, "L").body, "0 0 0 0 0 4");
    EXPECT_EQ(Data(a.Drain(1)), "Line 1 from B\rLine 2 from B\r");

    auto mon = a.Drain(0);
    std::vector<std::string> headers = Texts(mon, 4), info = Texts(mon, 5);
    // The mark behind the frame type tells command from response and whether the poll or final bit
    // is set: + is a command with it, ^ a command without, - a response with it, v a response
    // without. In I01 the first digit is N(R) and the second N(S): B sends its second frame and
    // has received none.
    EXPECT_EQ(headers[0], "fm N0AAA to N0BBB ctl SABM+");
    EXPECT_EQ(headers[1], "fm N0BBB to N0AAA ctl UA-");
    EXPECT_EQ(info[0], "fm N0BBB to N0AAA ctl I00^ pid F0");
    EXPECT_EQ(info[1], "fm N0BBB to N0AAA ctl I01^ pid F0");
    EXPECT_EQ(mon[3], (Answer{0, 6, "Line 0 from B\r"}));  // information right behind its header
    // One acknowledgement for the burst of two, none for the first frame alone.
    EXPECT_NE(std::find(headers.begin(), headers.end(), "fm N0AAA to N0BBB ctl RR2v"),
              headers.end());
    // RR2 names 2 as the next frame expected and so covers I00 and I01 together. An RR1 would mean
    // that I00 had got an acknowledgement of its own.
    EXPECT_EQ(std::find(headers.begin(), headers.end(), "fm N0AAA to N0BBB ctl RR1v"),
              headers.end());

    ASSERT_EQ(b.Cmd(1, "D"), (Answer{1, 0, ""}));
    b.Run(3000);
    EXPECT_EQ(Texts(a.Drain(1), 3), std::vector<std::string>{"(1) DISCONNECTED fm N0BBB"});
    EXPECT_EQ(Texts(b.Drain(1), 3), std::vector<std::string>{"(1) DISCONNECTED fm N0AAA"});
    auto end = Texts(a.Drain(0), 4);
    EXPECT_NE(std::find(end.begin(), end.end(), "fm N0BBB to N0AAA ctl DISC+"), end.end());
    EXPECT_NE(std::find(end.begin(), end.end(), "fm N0AAA to N0BBB ctl UA-"), end.end());
}

// SSID 0 is what a call without a suffix means, so both spellings must lead to the same station.
// The answers show the short form, and the connect also proves that lower case is accepted.
TEST(Link, SsidZeroIsThePlainCall) {
    Sim sim;
    Load(sim, "air bitrate=fast\ntnc N0AAA\nstation N0BBS mailbox\n");
    HostDriver a(sim, "N0AAA");
    a.EnterHostmode();
    EXPECT_EQ(a.Cmd(2, "I N0AAA-0"), (Answer{2, 0, ""}));
    EXPECT_EQ(a.Cmd(2, "I"), (Answer{2, 1, "N0AAA"}));
    EXPECT_EQ(a.Cmd(1, "C n0bbs-0"), (Answer{1, 0, ""}));
    a.Run(2000);
    auto st = a.Drain(1);
    ASSERT_FALSE(st.empty());
    EXPECT_EQ(st[0], (Answer{1, 3, "(1) CONNECTED to N0BBS"}));
}

TEST(Link, IncomingConnectGoesStraightToInformationTransfer) {
    Sim sim;
    Load(sim, kTwoTncs);
    HostDriver a(sim, "N0AAA"), b(sim, "N0BBB");
    a.EnterHostmode();
    b.EnterHostmode();
    b.Cmd(1, "C N0AAA");
    // Watch the called side at every step: its state never passes through link setup.
    for (int i = 0; i < 40; ++i) {
        // Only L is asked here, never G, so the CONNECTED message is still unfetched after the
        // loop and shows as the leading 1 in the record below. The 40 steps of 50 ms cover 2 s,
        // enough for the whole connect.
        std::string l = a.Cmd(1, "L").body;
        ASSERT_TRUE(l.back() == '0' || l.back() == '4') << l;
        a.Run(50);
    }
    EXPECT_EQ(a.Cmd(1, "L").body, "1 0 0 0 0 4");
    EXPECT_EQ(a.Cmd(1, "G"), (Answer{1, 3, "(1) CONNECTED to N0BBB"}));
}

TEST(Link, UnansweredConnectRetriesAndFails) {
    Sim sim;
    Load(sim, "air bitrate=1200\ntnc N0AAA channels=4\n");
    HostDriver a(sim, "N0AAA");
    a.EnterHostmode();
    a.Cmd(0, "N 3");
    a.Cmd(0, "F 100");  // FRACK 1 s
    a.Cmd(0, "m usic");
    a.Cmd(3, "C N0QQQ");
    // The tries go out at 0, 2 and 4 s, so 2.5 s show two of them. At 6 s the third has gone
    // unanswered too, N is used up, and the link ends with a DISC, well within the 7.5 s run in
    // total.
    a.Run(2500);  // a try every 2 x FRACK
    EXPECT_EQ(a.Cmd(3, "L").body, "0 0 0 0 2 1");
    a.Run(5000);
    EXPECT_EQ(Texts(a.Drain(3), 3), std::vector<std::string>{"(3) LINK FAILURE with N0QQQ"});
    auto h = Texts(a.Drain(0), 4);
    EXPECT_EQ(std::count(h.begin(), h.end(), "fm N0AAA to N0QQQ ctl SABM+"), 3);
    EXPECT_EQ(h.back(), "fm N0AAA to N0QQQ ctl DISC+");
    EXPECT_EQ(a.Cmd(3, "L").body, "0 0 0 0 0 0");
}

TEST(Link, ConnectTriesComeEveryTwoFrackAndFourWithADigipeater) {
    struct Case {
        const char* connect;
        int64_t interval;
    } cases[] = {{"C N0QQQ", 2000}, {"C N0QQQ via N0DIG", 4000}};
    for (const auto& c : cases) {
        Sim sim;
        Load(sim, "air bitrate=fast\ntnc N0AAA\n");
        HostDriver a(sim, "N0AAA");
        a.EnterHostmode();
        a.Cmd(0, "F 100");
        a.Cmd(1, c.connect);
        // Looks 100 ms before and 100 ms after the second try is due, which pins the interval from
        // both sides. For the direct call that is 1.9 s with one try and 2.1 s with two.
        a.Run(c.interval - 100);
        EXPECT_EQ(a.Cmd(1, "L").body, "0 0 0 0 1 1") << c.connect;
        a.Run(200);
        EXPECT_EQ(a.Cmd(1, "L").body, "0 0 0 0 2 1") << c.connect;
    }
}

TEST(Link, TriesAndFrackArePerChannelAndChannelZeroSetsEveryChannel) {
    Sim sim;
    Load(sim, "air bitrate=fast\ntnc N0AAA\n");
    HostDriver a(sim, "N0AAA");
    a.EnterHostmode();
    struct Case {
        int ch;
        const char* cmd;
        std::string want;
    } cases[] = {{3, "N 3", ""},  {3, "N", "3"},   {0, "N", "10"},  {1, "N", "10"},
                 {0, "N 5", ""},  {3, "N", "5"},   {9, "N", "5"},   {2, "F 100", ""},
                 {2, "F", "100"}, {1, "F", "500"}, {0, "F", "500"}, {0, "O 3", ""},
                 {4, "O", "3"}};
    // The rows share one TNC and build on each other, so their order matters. N 3 on channel 3
    // must leave channels 0 and 1 at 10, then N 5 on channel 0 must overwrite that 3, and F 100 on
    // channel 2 must not touch the 500 of the others.
    for (const auto& c : cases)
        EXPECT_EQ(a.Cmd(c.ch, c.cmd).body, c.want) << c.cmd << " on " << c.ch;
    // Channel 2 tries every 2 s, channel 1 every 10 s.
    a.Cmd(1, "C N0QQQ");
    a.Cmd(2, "C N0RRR");
    a.Run(2100);
    EXPECT_EQ(a.Cmd(1, "L").body, "0 0 0 0 1 1");
    EXPECT_EQ(a.Cmd(2, "L").body, "0 0 0 0 2 1");
    // Now 10.1 s have passed. Channel 2 tried at 0, 2, 4, 6 and 8 s and gave up at 10 s after its
    // five tries, while channel 1, with a FRACK of 5 s, has only just made its second.
    a.Run(8000);
    EXPECT_EQ(Texts(a.Drain(2), 3), std::vector<std::string>{"(2) LINK FAILURE with N0RRR"});
    EXPECT_EQ(a.Cmd(1, "L").body, "0 0 0 0 2 1");
}

TEST(Link, AnIdleLinkIsCheckedEveryT3AndFailsWhenThePartnerIsGone) {
    Sim sim;
    Load(sim, "air bitrate=fast\ntnc N0AAA\nstation N0BBB station\n");
    HostDriver a(sim, "N0AAA");
    a.EnterHostmode();
    EXPECT_EQ(a.Cmd(0, "@T3"), (Answer{0, 1, "18000"}));
    // T3 and FRACK count in units of 10 ms: 300 is 3 s of quiet before a poll, and 100 is 1 s. The
    // default of 18000 would make it 3 minutes.
    for (const char* c : {"@T3 300", "N 3", "F 100", "m s"})
        ASSERT_EQ(a.Cmd(0, c), (Answer{0, 0, ""})) << c;
    EXPECT_EQ(a.Cmd(0, "@t3").body, "300");
    a.Cmd(1, "C N0BBB");
    // Polls come at 3, 6 and so on up to 57 s, which makes 57 / 3 = 19. Stopping at 58.5 s keeps
    // clear of the poll at 60 s, so the loss can be switched on between two of them.
    a.Run(58500);
    // While the partner answers, every quiet 3 s bring a poll and its answer, nothing more.
    EXPECT_EQ(Texts(a.Drain(1), 3), std::vector<std::string>{"(1) CONNECTED to N0BBB"});
    auto polls = Texts(a.Drain(0), 4);
    EXPECT_EQ(std::count(polls.begin(), polls.end(), "fm N0AAA to N0BBB ctl RR0+"), 19);
    EXPECT_EQ(std::count(polls.begin(), polls.end(), "fm N0BBB to N0AAA ctl RR0-"), 19);
    // Gone after the poll at 57 s: the next one at 60 s and two tries 2 s apart go unanswered.
    ASSERT_TRUE(sim.Execute("air loss=1").ok);
    // This stops at 65.8 s: the tries at 60, 62 and 64 s are out and the state is 6. The third
    // runs out at 66 s, which the next 400 ms pass.
    a.Run(7300);
    EXPECT_EQ(a.Cmd(1, "L").body, "0 0 0 0 3 6");
    a.Run(400);
    EXPECT_EQ(Texts(a.Drain(1), 3), std::vector<std::string>{"(1) LINK FAILURE with N0BBB"});
}

TEST(Link, YZeroRefusesEveryIncomingConnectButNotOurOwn) {
    Sim sim;
    Load(sim, "air bitrate=fast\ntnc N0AAA\nstation N0XYZ station\nstation N0CCC station\n");
    HostDriver a(sim, "N0AAA");
    a.EnterHostmode();
    ASSERT_EQ(a.Cmd(0, "Y 0"), (Answer{0, 0, ""}));
    ASSERT_TRUE(sim.Execute("N0XYZ connect N0AAA").ok);
    a.Run(1000);
    // A refused call takes no channel, so its only trace is the request on channel 0, and channel
    // 1 stays free for our own connect.
    EXPECT_EQ(Texts(a.Drain(0), 3), std::vector<std::string>{"CONNECT REQUEST fm N0XYZ"});
    EXPECT_EQ(a.Cmd(1, "L").body, "0 0 0 0 0 0");
    a.Cmd(1, "C N0CCC");
    a.Run(1000);
    EXPECT_EQ(Texts(a.Drain(1), 3), std::vector<std::string>{"(1) CONNECTED to N0CCC"});
    // The answer gives the maximum first and the links in use in brackets, so our own connect
    // counts although the maximum is 0.
    EXPECT_EQ(a.Cmd(0, "Y").body, "0 (1)");
    // A 50-channel TNC takes any maximum up to 50.
    Sim big;
    Load(big, "tnc N0AAA channels=50\n");
    HostDriver b(big, "N0AAA");
    b.EnterHostmode();
    EXPECT_EQ(b.Cmd(0, "Y 50").code, 0);
    // Code 2 is a refusal. The 51 exceeds the TNC's 50 channels and must leave the 50 set before
    // in force, as the query after it shows.
    EXPECT_EQ(b.Cmd(0, "Y 51").code, 2);
    EXPECT_EQ(b.Cmd(0, "Y").body, "50 (0)");
}

TEST(Link, APartnerThatLostTheLinkGetsTheIFrameWithThePollBitAndAnswersDm) {
    Sim sim;
    Load(sim, kTwoTncs);
    HostDriver a(sim, "N0AAA"), b(sim, "N0BBB");
    a.EnterHostmode();
    b.EnterHostmode();
    b.Cmd(0, "m usic");
    a.Cmd(1, "C N0BBB");
    a.Run(2000);
    b.Drain(1);
    b.Drain(0);
    ASSERT_TRUE(sim.Execute("tnc N0AAA reset").ok);  // A forgets the link
    b.Data(1, "anybody there?\r");
    // FRACK is at its default of 5 s here, so the repeat comes after 10 s and the run of 12 s
    // includes the answer. The final bit in DM- shows that it answers the polled repeat and not
    // the first I00^.
    b.Run(12000);  // 2 x FRACK: B sends its frame again with the poll bit, A's DM ends the link
    EXPECT_EQ(Texts(b.Drain(1), 3), std::vector<std::string>{"(1) DISCONNECTED fm N0AAA"});
    auto mon = b.Drain(0);
    auto h = Texts(mon, 5);
    EXPECT_NE(std::find(h.begin(), h.end(), "fm N0BBB to N0AAA ctl I00+ pid F0"), h.end());
    h = Texts(mon, 4);
    EXPECT_NE(std::find(h.begin(), h.end(), "fm N0AAA to N0BBB ctl DM-"), h.end());
}

TEST(Link, StationWithoutFreeChannelAnswersBusy) {
    Sim sim;
    Load(sim, "tnc N0AAA channels=4\ntnc N0BBB channels=1\nstation N0CCC station\n");
    HostDriver a(sim, "N0AAA"), b(sim, "N0BBB");
    a.EnterHostmode();
    b.EnterHostmode();
    // Takes the only channel N0BBB has. This call was accepted and so leaves no CONNECT REQUEST on
    // channel 0, where the test expects the one from N0AAA alone.
    ASSERT_TRUE(sim.Execute("N0CCC connect N0BBB").ok);
    a.Run(2000);
    a.Cmd(4, "C N0BBB");
    a.Run(2000);
    EXPECT_EQ(Texts(a.Drain(4), 3), std::vector<std::string>{"(4) BUSY fm N0BBB"});
    auto ch0 = Texts(b.Drain(0), 3);
    EXPECT_EQ(ch0, std::vector<std::string>{"CONNECT REQUEST fm N0AAA"});
}

TEST(Link, DigipeatedConnectNamesThePathAndMarksRepeatedFrames) {
    Sim sim;
    Load(sim, "tnc N0AAA\nstation N0DIG digi\nstation N0CCC chat\n");
    HostDriver a(sim, "N0AAA");
    a.EnterHostmode();
    a.Cmd(0, "m usic");
    a.Cmd(1, "C N0CCC via N0DIG");
    a.Run(6000);
    auto ch1 = a.Drain(1);
    ASSERT_FALSE(ch1.empty());
    EXPECT_EQ(ch1[0], (Answer{1, 3, "(1) CONNECTED to N0CCC via N0DIG"}));
    EXPECT_EQ(a.Cmd(1, "C").body, "N0CCC via N0DIG");
    auto h = Texts(a.Drain(0), 4);
    ASSERT_GE(h.size(), 2u);
    // The monitor hears the same SABM twice, first from N0AAA itself and then from the digipeater,
    // whose star says that it has passed the frame on.
    EXPECT_EQ(h[0], "fm N0AAA to N0CCC via N0DIG ctl SABM+");
    EXPECT_EQ(h[1], "fm N0AAA to N0CCC via N0DIG* ctl SABM+");
}

TEST(Link, LostFramesAreRetriedAndTextArrivesWholeAndInOrder) {
    // Seeds whose losses hit polls and their answers: the link must recover every time.
    for (int seed : {7, 152, 157, 168, 176}) {
        Sim sim;
        Load(sim,
             "air bitrate=9600 loss=0.3 seed=" + std::to_string(seed) + "\ntnc N0AAA\ntnc N0BBB\n");
        HostDriver a(sim, "N0AAA"), b(sim, "N0BBB");
        a.EnterHostmode();
        b.EnterHostmode();
        // At 30 percent loss many tries in a row can fail, so N is raised to 50 to keep the link
        // from giving up, and a FRACK of 2 s shortens the recovery.
        for (auto* h : {&a, &b}) {
            h->Cmd(0, "F 200");
            h->Cmd(0, "N 50");
        }
        a.Cmd(1, "C N0BBB");
        a.Run(60000);
        ASSERT_EQ(a.Cmd(1, "L").body.back(), '4') << seed;
        std::string sentA, sentB;
        for (int i = 0; i < 20; ++i) {
            std::string line = "Frame " + std::to_string(i) + "\r";
            sentA += line;
            sentB += "B " + line;
            ASSERT_EQ(a.Data(1, line).code, 0);
            ASSERT_EQ(b.Data(1, "B " + line).code, 0);
        }
        std::string gotA, gotB;
        int maxTries = 0;
        for (int t = 0; t < 900; ++t) {
            a.Run(1000);
            std::string l = a.Cmd(1, "L").body;
            // Tries are the last field but one, so with a state of one digit the third character
            // from the end is their last digit: "0 0 2 1 3 6" gives 3. A state of two digits puts
            // the blank there, which yields -16 and is passed over by max.
            maxTries = std::max(maxTries, l[l.size() - 3] - '0');
            gotB += Data(b.Drain(1));
            gotA += Data(a.Drain(1));
        }
        EXPECT_EQ(gotB, sentA) << seed;
        EXPECT_EQ(gotA, sentB) << seed;
        // Makes sure that the seed really lost frames and, below, that the link had to try again.
        // Without both the text checks would prove nothing about recovery.
        EXPECT_GT(sim.TheAir().FramesLost(), 0u);
        EXPECT_GT(maxTries, 0) << seed;
    }
}

// A partner scripted frame by frame, for the orders of events that loss makes rare.
struct Scripted : IRadio, ILinkUser {
    // Members are built from top to bottom, and link is given ev, air and the address of params,
    // so those must stay declared above it.
    EventQueue ev;
    Air air{ev, AirConfig{0, 0, 0.0, 1}};
    LinkParams params;
    Link link{ev, air, this, this, &params};
    std::vector<std::string> sent;  // headers of what the link transmitted
    AirFrame last;                  // and the last frame itself
    Scripted() { air.Attach(this); }
    // The air also reports what this station hears, so only its own frames are recorded.
    void OnAir(const AirFrame& f, bool own) override {
        if (!own) return;
        sent.push_back(MonitorHeader(f));
        last = f;
    }
    void OnLinkUp(Link&, bool) override {}
    void OnLinkDown(Link&, LinkDown) override {}
    void OnLinkReset(Link&) override {}
    void OnLinkData(Link&, const std::string& d) override { data += d; }
    std::string data;
    // Hands the frame straight to the link instead of sending it over the air, so it arrives at
    // once, cannot be lost, and comes at exactly the point the test chooses. The flag pf is the
    // poll bit in a command and the final bit in a response.
    void From(FrameKind k, bool command, bool pf, int nr) {
        AirFrame f;
        f.src = "N0BBB";
        f.dst = "N0AAA";
        f.kind = k;
        f.command = command;
        f.pf = pf;
        f.nr = nr;
        link.OnFrame(f);
    }
};

TEST(Link, ARejectWhileThePollIsOutDoesNotEndThePolling) {
    Scripted s;
    s.link.Connect("N0AAA", "N0BBB", {});
    s.From(FrameKind::UA, false, true, 0);
    s.link.Send("one\r");
    s.ev.RunUntil(s.params.frackMs + 10);  // no acknowledgement: T1 asks
    ASSERT_EQ(s.sent.back(), "fm N0AAA to N0BBB ctl RR0+");
    s.From(FrameKind::REJ, false, false,
           0);  // the partner's REJ crosses the poll, whose answer is lost
    s.sent.clear();
    s.ev.RunUntil(s.ev.Now() + s.params.frackMs + 10);
    EXPECT_EQ(s.sent, std::vector<std::string>{"fm N0AAA to N0BBB ctl RR0+"});
    // N(R) is still 0, so the partner never got frame 0, and it is repeated under its old number.
    s.From(FrameKind::RR, false, true, 0);  // answered at last: the frame goes again
    s.ev.RunUntil(s.ev.Now() + 10);
    EXPECT_EQ(s.sent.back(), "fm N0AAA to N0BBB ctl I00^ pid F0");
    EXPECT_EQ(s.link.StateNumber(), 4);
}

TEST(Link, ABusyPartnerIsPolledUntilItIsFreeAgain) {
    // A host that does not fetch makes its TNC busy (RNR); the sender polls it every FRACK,
    // so even a lost "free again" RR does not stop the link.
    for (const char* air : {"loss=0", "loss=0.3 seed=263"}) {
        Sim sim;
        Load(sim, std::string("air bitrate=9600 ") + air + "\ntnc N0AAA\ntnc N0BBB\n");
        HostDriver a(sim, "N0AAA"), b(sim, "N0BBB");
        a.EnterHostmode();
        b.EnterHostmode();
        for (auto* h : {&a, &b}) {
            h->Cmd(0, "F 200");
            h->Cmd(0, "N 99");
        }
        a.Cmd(1, "C N0BBB");
        a.Run(60000);
        ASSERT_EQ(a.Cmd(1, "L").body.back(), '4') << air;
        b.Drain(1);
        a.Cmd(0, "m s");
        std::string sent, got;
        for (int i = 0; i < 60; ++i) {
            std::string line = "F" + std::to_string(i) + "\r";
            ASSERT_EQ(a.Data(1, line).code, 0);
            sent += line;
        }
        a.Run(240000);
        // B holds 40 frames its host has not fetched and is in state 7, busy. The other 20 of the
        // 60 must stay with A until the drain loop below makes room.
        EXPECT_EQ(b.Cmd(1, "L").body, "0 40 0 0 0 7") << air;
        // Cut at the last blank instead of taking the last character, since this state can have
        // two digits.
        std::string l = a.Cmd(1, "L").body, state = l.substr(l.rfind(' ') + 1);
        EXPECT_TRUE(state == "8" || state == "11")
            << air << ": remote busy, or waiting for the poll's answer";
        auto polls = Texts(a.Drain(0), 4);
        EXPECT_NE(std::find(polls.begin(), polls.end(), "fm N0AAA to N0BBB ctl RR0+"), polls.end())
            << air;
        for (int t = 0; t < 900; ++t) {
            a.Run(1000);
            got += Data(b.Drain(1));
        }
        EXPECT_EQ(got, sent) << air;
    }
}

TEST(Monitor, MultiPortTncPrefixesThePortAndSeesUiFrames) {
    Sim sim;
    Load(sim, "tnc N0AAA port=1\nstation N0BBS mailbox\n");
    HostDriver a(sim, "N0AAA");
    a.EnterHostmode();
    a.Cmd(0, "m u");
    ASSERT_TRUE(sim.Execute("N0BBS ui MAILS \"Mails for: N0AAA N0CCC\\r\"").ok);
    ASSERT_TRUE(sim.Execute("ui N0XYZ BEACON \"hello\" via N0DIG").ok);
    a.Run(3000);
    auto mon = a.Drain(0);
    // Two UI frames make four answers, a header and its information each. The port prefix stands
    // only before headers: the text in the second answer has none.
    ASSERT_EQ(mon.size(), 4u);
    EXPECT_EQ(mon[0], (Answer{0, 5, "1:fm N0BBS to MAILS ctl UI^ pid F0"}));
    EXPECT_EQ(mon[1], (Answer{0, 6, "Mails for: N0AAA N0CCC\r"}));
    EXPECT_EQ(mon[2], (Answer{0, 5, "1:fm N0XYZ to BEACON via N0DIG ctl UI^ pid F0"}));
}

TEST(Monitor, MailboxAnnouncesTheCallsThatHaveMail) {
    Sim sim;
    Load(sim,
         "air bitrate=fast\ntnc N0AAA\nstation N0BBS mailbox announce=10m\n"
         "mail N0BBS to=2E0ABC from=N0XYZ subject=hi\nmail N0BBS to=QRP from=N0XYZ subject=hi\n");
    HostDriver a(sim, "N0AAA");
    a.EnterHostmode();
    a.Cmd(0, "m u");
    // Nothing may come before the interval of 10 minutes is over. At 11 minutes exactly one
    // announcement is there, a header and its text. QRP has mail as well but does not have the
    // form of a call, so the list leaves it out.
    a.Run(9 * 60000);
    EXPECT_TRUE(a.Drain(0).empty());
    a.Run(2 * 60000);
    auto mon = a.Drain(0);
    ASSERT_EQ(mon.size(), 2u);
    EXPECT_EQ(mon[0].body, "fm N0BBS to MAILS ctl UI^ pid F0");
    EXPECT_EQ(mon[1].body, "Mails for: N0AAA 2E0ABC\r");
}

// An N(R) that acknowledges frames never sent is answered with FRMR (its
// control byte, V(R), V(S) and the response bit, Z set); the link then takes
// nothing but a SABM or DISC, repeats the FRMR at T1, and a SABM resets it.
TEST(Link, AnInvalidNrIsAnsweredWithFrmrUntilTheLinkIsReset) {
    struct Bad {
        FrameKind kind;
        bool command, pf;
        std::string info;  // of the FRMR: control byte, V(R) C/R V(S), Z
        const char* header;
    };
    for (const Bad& b : {Bad{FrameKind::RR, false, false, "\x61\x10\x08", "FRMRv"},
                         Bad{FrameKind::I, true, true, std::string("\x70\x00\x08", 3), "FRMR-"}}) {
        SCOPED_TRACE(b.header);
        Scripted s;
        s.link.Connect("N0AAA", "N0BBB", {});
        s.From(FrameKind::UA, false, true, 0);
        s.From(b.kind, b.command, b.pf, 3);  // acknowledges three frames never sent
        s.ev.RunUntil(s.ev.Now() + 10);
        ASSERT_FALSE(s.sent.empty());
        ASSERT_EQ(s.sent.back(), std::string("fm N0AAA to N0BBB ctl ") + b.header);
        EXPECT_EQ(s.last.info, b.info);
        EXPECT_EQ(s.link.StateNumber(), 2);
        s.sent.clear();
        s.From(FrameKind::I, true, false, 0);  // ignored in the frame reject state
        s.ev.RunUntil(s.ev.Now() + 10);
        EXPECT_EQ(s.data, "");
        EXPECT_TRUE(s.sent.empty());
        s.ev.RunUntil(s.ev.Now() + 3 * s.params.frackMs + 10);
        ASSERT_FALSE(s.sent.empty());
        // The first 26 characters end right after FRMR, so the repeat may carry either mark behind
        // it.
        EXPECT_EQ(s.sent.back().substr(0, 26), "fm N0AAA to N0BBB ctl FRMR");
        s.From(FrameKind::SABM, true, true, 0);
        s.ev.RunUntil(s.ev.Now() + 10);
        EXPECT_EQ(s.sent.back(), "fm N0AAA to N0BBB ctl UA-");
        EXPECT_EQ(s.link.StateNumber(), 4);
    }
}

TEST(Link, SabmOnARunningLinkIsALinkReset) {
    Sim sim;
    Load(sim, "air bitrate=fast\ntnc N0AAA\nstation N0XYZ station\n");
    HostDriver a(sim, "N0AAA");
    a.EnterHostmode();
    ASSERT_TRUE(sim.Execute("N0XYZ connect N0AAA").ok);
    a.Run(1000);
    ASSERT_TRUE(sim.Execute("N0XYZ reset").ok);
    a.Run(1000);
    // The second SABM must not look like a new call: the same channel reports a reset instead of
    // another CONNECTED, and the link stays in state 4.
    EXPECT_EQ(Texts(a.Drain(1), 3),
              (std::vector<std::string>{"(1) CONNECTED to N0XYZ", "(1) LINK RESET fm N0XYZ"}));
    EXPECT_EQ(a.Cmd(1, "L").body, "0 0 0 0 0 4");
}

TEST(Link, DataIsRefusedAsBusyOnlyWhenTheBuffersRunOut) {
    {
        // 120 frames of 200 bytes fit into a fresh TNC at once, as on TheFirmware.
        Sim sim;
        Load(sim, "tnc N0AAA\nstation N0CCC station\n");
        HostDriver a(sim, "N0AAA");
        a.EnterHostmode();
        EXPECT_EQ(a.Cmd(0, "@B").body, "8192");
        a.Cmd(1, "C N0CCC");
        a.Run(3000);
        a.Drain(1);
        // No simulated time passes between these calls, so no frame is acknowledged and no buffer
        // comes back meanwhile. The limits below mean more than 7 and fewer than 10 buffers a
        // frame: 8192 - 840 = 7352 at most, and above 7000.
        for (int i = 0; i < 120; ++i) ASSERT_EQ(a.Data(1, std::string(200, 'x')).code, 0) << i;
        int free = std::stoi(a.Cmd(0, "@B").body);
        EXPECT_LT(free, 8192 - 120 * 7);
        EXPECT_GT(free, 7000);
    }
    // A small pool: busy when it is full, and free again once the frames are acknowledged.
    Sim sim;
    Load(sim, "air bitrate=fast\ntnc N0AAA buffers=8\nstation N0CCC station\n");
    HostDriver a(sim, "N0AAA");
    a.EnterHostmode();
    a.Cmd(1, "C N0CCC");
    a.Run(3000);
    a.Drain(1);
    std::vector<int> codes;
    for (int i = 0; i < 6; ++i) codes.push_back(a.Data(1, "x\r").code);
    // Eight buffers at two a frame take four frames, and the fifth and sixth are refused. The
    // refused lines are not kept, so the pool is back at 8 once the four are acknowledged.
    EXPECT_EQ(codes, (std::vector<int>{0, 0, 0, 0, 2, 2}));  // two buffers a frame
    EXPECT_EQ(a.Data(1, "x\r").body, "TNC BUSY - LINE IGNORED");
    EXPECT_EQ(a.Cmd(1, "@B").body, "0");
    a.Run(5000);
    EXPECT_EQ(a.Cmd(1, "@B").body, "8");
    EXPECT_EQ(a.Data(1, "x\r").code, 0);
}

}  // namespace
}  // namespace tncsim::test
