// The scripted stations as a terminal meets them: mailbox lists, mail
// headers, 7PLUS parts and AutoBin, the node's connect texts, transfers to and
// from a station.
#include <gtest/gtest.h>

#include <sstream>

#include "HostDriver.h"
#include "support/Fakes.h"
#include "tncsim/Passwords.h"
#include "tncsim/Transfers.h"

namespace tncsim::test {
namespace {

// Runs scripted stations inside the test process and compares the text a terminal reads from them.
// A Fixture loads a scenario with one TNC and enters hostmode; its Connect and Say then work on
// channel 1, sending something, letting simulated time pass and draining the queue. Text keeps
// only the connected data, code 7, and drops status messages. A result therefore holds what came
// in since the last drain. The transfer and password helpers are checked alone against known
// values and then used to talk to the stations.
std::string Text(const std::vector<Answer>& as) {
    std::string out;
    for (const auto& a : as)
        if (a.code == 7) out += a.body;
    return out;
}

// The order of the members matters: h is built from sim, so sim has to be declared, and thus
// constructed, first.
struct Fixture {
    Sim sim;
    HostDriver h;
    explicit Fixture(const std::string& extra)
        : h(Load(sim, "air bitrate=fast\nclock 1997-03-12 14:55:00\ntnc N0AAA\n" + extra),
            "N0AAA") {
        h.EnterHostmode();
    }
    std::string Connect(const std::string& call) {
        h.Cmd(1, "C " + call);
        h.Run(5000);
        return Text(h.Drain(1));
    }
    // Adds the CR itself, so callers pass the line without one. The simulated minute leaves time
    // for long replies and for an onward connect that fails.
    std::string Say(const std::string& line) {
        h.Data(1, line + "\r");
        h.Run(60000);
        return Text(h.Drain(1));
    }
};

TEST(Transfers, AutoBinChecksumAndHeader) {
    EXPECT_EQ(AutoBinChecksum("abc"), 0x1EE4);
    EXPECT_EQ(AutoBinChecksum(""), 0);
    // The hex number is a DOS date and time. 1997-03-12 gives 17 * 512 + 3 * 32 + 12 = 0x226C, and
    // 14:55:30 gives 14 * 2048 + 55 * 32 + 15 = 0x76EF, with seconds counted in twos. The checksum
    // 0x1EE4 is written as decimal 07908.
    EXPECT_EQ(AutoBinHeader("ABC.TXT", "abc", DateTime{1997, 3, 12, 14, 55, 30}),
              "#BIN#3#|07908#$226C76EF?#ABC.TXT\r");
    AutoBinHeaderInfo i;
    ASSERT_TRUE(ParseAutoBinHeader("#BIN#3#|07908#$226C76EF?#ABC.TXT", i));
    EXPECT_EQ(i.length, 3);
    EXPECT_EQ(i.checksum, 7908);
    EXPECT_EQ(i.name, "ABC.TXT");
    EXPECT_FALSE(ParseAutoBinHeader("#BIN#0#", i));
    EXPECT_FALSE(ParseAutoBinHeader("#BIN#x", i));
}

TEST(Transfers, SevenPlusPartsHaveTheHeaderFieldsWhereCapturesReadThem) {
    auto parts = SevenPlusParts("DEMO.ZIP", 1200, 2);
    ASSERT_EQ(parts.size(), 2u);
    for (int p = 0; p < 2; ++p) {
        const std::string& part = parts[static_cast<size_t>(p)];
        std::string head = part.substr(0, part.find('\r'));
        // 69 characters and CR LF make the 71 bytes of a line.
        ASSERT_EQ(head.size(), 69u);
        EXPECT_EQ(head.substr(0, 8), " go_7+. ");
        EXPECT_EQ(std::stoi(head.substr(8, 3)), p + 1);
        EXPECT_EQ(std::stoi(head.substr(15, 3)), 2);
        EXPECT_EQ(head.substr(19, 8), "DEMO.ZIP");
        long len = std::stol(head.substr(40, 4), nullptr, 16);
        // The capture's estimate of the part size is exact: 71 bytes per line, CR LF included.
        size_t lines = static_cast<size_t>(std::count(part.begin(), part.end(), '\r'));
        // Each 64 units of length fill one line, and 142 is two further lines of 71. A length of
        // 640 gives 10 * 71 + 142 = 852, which is 12 lines. The division has to come first, as it
        // drops the remainder.
        EXPECT_EQ(static_cast<size_t>(len / 64 * 71 + 142), lines * 71);
        EXPECT_NE(part.find(" stop_7+."), std::string::npos);
    }
}

TEST(Mailbox, GreetsListsAndReadsBothHeaderForms) {
    // The mailbox already holds four messages, so this one becomes number 5. Its size is 18: "See
    // you" and "at 18 UTC" are 7 and 9 characters, each ended by a CR, the first in place of the
    // bar.
    Fixture f(
        "station N0BBS mailbox\n"
        "mail N0BBS to=N0AAA from=N0QRP subject=\"QRP meeting\" form=2 text=\"See you|at 18 UTC\" "
        "date=\"1997-03-12 09:05\"\n");
    std::string hello = f.Connect("N0BBS");
    EXPECT_NE(hello.find("Login: 12.03.97 14:55\r"), std::string::npos);
    EXPECT_NE(hello.find("You have 2 message(s)"), std::string::npos);
    EXPECT_EQ(hello.substr(hello.size() - 7), "N0BBS>\r");

    std::string list = f.Say("L");
    EXPECT_NE(list.find("    1 N0AAA    N0XYZ    12.03.97 14:55     98 Welcome to the simulator\r"),
              std::string::npos);
    EXPECT_NE(list.find("    5 N0AAA    N0QRP    12.03.97 09:05     18 QRP meeting\r"),
              std::string::npos);

    std::string one = f.Say("R 1");
    EXPECT_NE(one.find("N0XYZ > N0AAA  4 lines  98 bytes\rFrom: N0XYZ @ N0BBS\rTo: N0AAA @ N0BBS\r"
                       "Sent: 970312/1455\rSubject: Welcome to the simulator\rBid: 0001_N0BBS\r"),
              std::string::npos);

    std::string two = f.Say("R N0AAA 5");
    std::string head = two.substr(0, two.find('\r'));
    // Makes sure that the fixed columns read below exist.
    ASSERT_GE(head.size(), 58u);
    EXPECT_EQ(head.substr(17, 3), "de:");
    EXPECT_EQ(head.substr(20, 5), "N0AAA");
    EXPECT_EQ(head.substr(27, 14), "12.03.97 09:05");
    EXPECT_EQ(head[29], '.');
    EXPECT_EQ(head[32], '.');
    EXPECT_EQ(head[38], ':');
    EXPECT_EQ(std::stoi(head.substr(46, 6)), 18);
    EXPECT_EQ(head.substr(53, 2), "By");
    EXPECT_NE(two.find("\rQRP meeting\r*** Bulletin-ID: 0005_N0BBS\r"), std::string::npos);

    // The terminal's read commands join several reads with "; ".
    std::string both = f.Say("R 7PLUS 3-4; R 1");
    // The range 3-4 must bring both parts of the file, and the read behind the semicolon must
    // still be carried out.
    EXPECT_NE(both.find(" go_7+. 001 of 002 DEMO.ZIP"), std::string::npos);
    EXPECT_NE(both.find(" go_7+. 002 of 002 DEMO.ZIP"), std::string::npos);
    EXPECT_NE(both.find("Subject: Welcome"), std::string::npos);

    std::string bin = f.Say("BIN TEST.BIN");
    AutoBinHeaderInfo i;
    ASSERT_TRUE(ParseAutoBinHeader(bin.substr(0, bin.find('\r')), i));
    // Cuts at the first CR only, since the data may contain more of them, and takes exactly 1000
    // bytes to leave out whatever follows the file.
    std::string data = bin.substr(bin.find('\r') + 1, 1000);
    EXPECT_EQ(i.length, 1000);
    EXPECT_EQ(i.checksum, AutoBinChecksum(data));

    EXPECT_NE(f.Say("B").find("73 de N0BBS"), std::string::npos);
    f.h.Run(5000);
    // A link state of 0 shows that the mailbox hung up after its farewell.
    EXPECT_EQ(f.h.Cmd(1, "L").body.back(), '0');
}

TEST(Node, ConnectsOnwardAndWritesTheNodeTexts) {
    Fixture f("station N0NOD node\nstation N0CHT chat\n");
    EXPECT_NE(f.Connect("N0NOD").find("N0NOD:N0NOD> "), std::string::npos);
    std::string up = f.Say("C N0CHT");
    EXPECT_NE(up.find("*** connected to N0CHT\r"), std::string::npos);
    // The chat station greets the node, not N0AAA, because the node is its caller.
    EXPECT_NE(up.find("Hello N0NOD, this is N0CHT"), std::string::npos);
    // 73 ends the chat, and the node takes the terminal back instead of dropping the link.
    EXPECT_NE(f.Say("73").find("*** reconnected to N0NOD\r"), std::string::npos);
    EXPECT_NE(f.Say("C N0NIX").find("*** failure with N0NIX\r"), std::string::npos);
}

TEST(Station, KeepsWhatItReceivedOverReconnects) {
    Fixture f("station N0XYZ station\n");
    for (const char* line : {"first link", "second link"}) {
        f.Connect("N0XYZ");
        f.Say(line);
        f.h.Cmd(1, "D");
        // Lets the disconnect finish before the next round calls again on the same channel.
        f.h.Run(5000);
        f.h.Drain(1);
    }
    EXPECT_EQ(f.sim.FindStation("N0XYZ")->Received(), "first link\rsecond link\r");
}

TEST(Station, AnswersAutoBinAndSendsTransfers) {
    Fixture f("station N0XYZ station answer=ok\n");
    f.Connect("N0XYZ");
    std::string file = "abc";
    // The first 29 characters end behind "ABC.", so the rest of the name and the CR are cut off
    // and Say supplies the CR. Length and checksum stay whole.
    EXPECT_EQ(f.Say(AutoBinHeader("ABC.TXT", file, DateTime{1997, 1, 1, 0, 0, 0}).substr(0, 29)),
              "#OK#\r");
    EXPECT_EQ(f.Say(file).substr(0, 40), "AutoBin received: 3 bytes, checksum 0790");
    // Our "#ABORT#" line breaks a reception off; the next header starts afresh.
    EXPECT_EQ(f.Say("#BIN#5000#|00000#$0?#BIG.BIN"), "#OK#\r");
    // The abort has to be noticed although far fewer than the announced 5000 bytes have arrived,
    // and it gets no reply.
    EXPECT_EQ(f.Say("some bytes\r\r#ABORT#"), "");
    EXPECT_EQ(f.Say(AutoBinHeader("ABC.TXT", file, DateTime{1997, 1, 1, 0, 0, 0}).substr(0, 29)),
              "#OK#\r");
    // The same checksum as before shows that nothing of the aborted file was counted in. Say's CR
    // lies beyond the announced 3 bytes.
    EXPECT_EQ(f.Say(file).substr(0, 41), "AutoBin received: 3 bytes, checksum 07908");
    ASSERT_TRUE(f.sim.Execute("N0XYZ answer no").ok);
    EXPECT_EQ(f.Say("#BIN#10#|00000#$0?#X.BIN"), "#NO#.file creation error.\r");
    ASSERT_TRUE(f.sim.Execute("N0XYZ answer abort").ok);
    EXPECT_EQ(f.Say("#BIN#10#|00000#$0?#X.BIN"), "\r#ABORT#\r");

    // A station's AutoBin waits for our #OK#.
    ASSERT_TRUE(f.sim.Execute("N0XYZ sendfile autobin PIC.JPG size=600").ok);
    f.h.Run(10000);
    std::string head = Text(f.h.Drain(1));
    EXPECT_EQ(head.substr(0, 10), "#BIN#600#|");
    // Exactly the announced 600 bytes, with nothing before or after them.
    EXPECT_EQ(f.Say("#OK#").size(), 600u);

    ASSERT_TRUE(f.sim.Execute("N0XYZ sendfile gotext NEWS.TXT size=100").ok);
    f.h.Run(10000);
    std::string gt = Text(f.h.Drain(1));
    EXPECT_EQ(gt.substr(0, 19), " go_text. NEWS.TXT\r");
    EXPECT_EQ(gt.substr(gt.size() - 13), "\r stop_text.\r");

    ASSERT_TRUE(f.sim.Execute("N0XYZ send \"//INFO\"").ok);
    f.h.Run(5000);
    EXPECT_EQ(Text(f.h.Drain(1)), "//INFO\r");
    // Headers the station refused are kept among its received text too.
    EXPECT_NE(f.sim.FindStation("N0XYZ")->Received().find("#BIN#10#"), std::string::npos);
}

}  // namespace
}  // namespace tncsim::test

namespace tncsim::test {
namespace {

TEST(Passwords, SchemesComputeTheAnswersTheStationsExpect) {
    // Positions count from 1: 3 is C, 1 is A, 10 is J and 2 is B, and a position may occur twice.
    EXPECT_EQ(PositionAnswer("ABCDEFGHIJ", {3, 1, 10, 2, 2}), "CAJBB");
    // Digits are multiplied place by place and added up: 1 + 2 + 3 + 4 + 5 = 15. In the next case
    // 7 is read as 00007, so only 7 * 2 counts.
    EXPECT_EQ(NumberAnswer(12345, 11111), 15);
    EXPECT_EQ(NumberAnswer(7, 30002), 14);  // missing places count as 0
    // Current date form: digits 1,1,1,1,1 behind 27 * (minute + 1) characters give five equal
    // offsets: (55 + 14 + 12 + 3 + 97 * 97 + 1) % 1620 + 1 = 1395.
    std::string file(1700, '0');
    for (int i = 0; i < 5; ++i) file[static_cast<size_t>(27 * 56 + i)] = '1';
    // The 1395th character has index 1394.
    file[1394] = 'Q';
    EXPECT_EQ(DateAnswerNew(file, DateTime{1997, 3, 12, 14, 55, 0}), "QQQQQ");
    EXPECT_EQ(DateAnswerNew("123", DateTime{1997, 3, 12, 14, 55, 0}), "");
}

TEST(Passwords, MailboxAndNodeChallengesAcceptHiddenAnswers) {
    qv::test::TempDir dir;
    std::string file(1700, '0');
    for (int i = 0; i < 5; ++i) file[static_cast<size_t>(27 * 56 + i)] = '1';
    file[1394] = 'Q';
    // The file has to exist before the Fixture loads the scenario; a password file that cannot be
    // found makes loading fail.
    qv::test::WriteFile(dir.File("N0BBS.PW"), file);
    Fixture f("station N0BBS mailbox password=ABCDEFGHIJ pwfile=" + dir.File("N0BBS.PW") +
              "\nstation N0NOD node password=31415\n");
    f.Connect("N0BBS");
    std::string challenge = f.Say("SYS");
    std::vector<int> pos;
    std::istringstream in(challenge);
    // Reading stops at the first word that is not a number.
    for (int p; in >> p;) pos.push_back(p);
    ASSERT_EQ(pos.size(), 5u) << challenge;
    // The right answer counts even with other characters around it.
    EXPECT_EQ(f.Say("xq" + PositionAnswer("ABCDEFGHIJ", pos) + "zz"),
              "Sysop privileges granted.\rN0BBS>\r");
    f.Say("SYS");
    EXPECT_EQ(f.Say("nonsense"), "Wrong answer.\rN0BBS>\r");
    // The answer belongs to the login minute 14:55 and must still be accepted, although the four
    // Say calls before have run four simulated minutes.
    EXPECT_EQ(f.Say("PRIV abQQQQQcd"), "Sysop privileges granted.\rN0BBS>\r");
    EXPECT_EQ(f.Say("PRIV QQQQ"), "Wrong answer.\rN0BBS>\r");
    // Both stations are called on channel 1, so the mailbox link has to be closed before the node
    // is called.
    f.Say("B");
    f.h.Run(10000);

    f.Connect("N0NOD");
    std::string nodeChallenge = f.Say("SYS");
    ASSERT_EQ(nodeChallenge.rfind("N0NOD> ", 0), 0u) << nodeChallenge;
    // Skips the seven characters of the node's prompt.
    int c = std::stoi(nodeChallenge.substr(7));
    EXPECT_EQ(f.Say(std::to_string(NumberAnswer(c, 31415))).substr(0, 26),
              "Sysop privileges granted.\r");

    Sim bad;
    std::string err;
    // Bad passwords are refused on loading: a missing file, letters for a node, which works with
    // digits, and any password for a chat station.
    EXPECT_FALSE(bad.LoadScenario("station N0BBS mailbox pwfile=/nonexistent/file\n", err));
    EXPECT_FALSE(bad.LoadScenario("station N0NOX node password=abc\n", err));
    EXPECT_FALSE(bad.LoadScenario("station N0CHT chat password=secret\n", err));
}

}  // namespace
}  // namespace tncsim::test
