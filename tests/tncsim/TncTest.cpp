// The TNC as the terminal sees it: terminal mode, hostmode frames, command
// answers and the resynchronisation with single 01 bytes.
#include <gtest/gtest.h>

#include <algorithm>

#include "HostDriver.h"

namespace tncsim::test {
namespace {

TEST(TerminalMode, EchoesPromptsAndEntersHostmodeWithTheTerminalsPrefixes) {
    Sim sim;
    Load(sim, "tnc N0AAA termecho=fast\n");
    HostDriver h(sim, "N0AAA");
    EXPECT_EQ(h.Raw("ab\bc"), "ab\b \bc");
    EXPECT_EQ(h.Raw("\x18"), "\b \b\b \b");  // Ctrl-X clears the line
    EXPECT_EQ(h.Raw("\x1bI\r"), "* I\r\n* N0AAA *\r\n");
    // The probe in terminal mode gets an echo, never the hostmode answer 00 01 '1' 00.
    EXPECT_NE(h.Raw(std::string("\x00\x01\x04jhost", 8)).substr(0, 4), std::string("\x00\x01"
                                                                                   "1\x00",
                                                                                   4));
    // Ten backspaces, CR, then 08 1B 0D and ESC JHOST 1 CR, as the terminal's start sequence sends
    // them.
    h.Raw(std::string(10, '\b') + "\r\b\x1b\r");
    EXPECT_EQ(h.Raw("\x1bJHOST 1\r"), "* JHOST 1\r\n");
    EXPECT_TRUE(h.TheTnc().InHostmode());
    EXPECT_EQ(h.Raw(std::string("\x00\x01\x04jhost", 8)), std::string("\x00\x01"
                                                                      "1\x00",
                                                                      4));
    EXPECT_EQ(h.Cmd(0, "JHOST 0"), (Answer{0, 0, ""}));
    EXPECT_FALSE(h.TheTnc().InHostmode());
    EXPECT_EQ(h.Raw("x"), "x");
}

TEST(TerminalMode, WorksThroughInputAtTenBytesASecondSoAnEarlyProbeReadsEcho) {
    Sim sim;
    Load(sim, "air bitrate=fast\ntnc N0AAA\n");  // termecho=real is the default
    HostDriver h(sim, "N0AAA");
    Tnc& t = h.TheTnc();
    const std::string probe("\x00\x01\x04jhost", 8);
    EXPECT_EQ(h.Raw("\x1b"
                    "JHOST 1\r"),
              "");
    h.Run(300);
    EXPECT_EQ(t.TakeOutput(), "* JH");
    // The terminal's probe 300 ms after the start sequence waits behind it.
    EXPECT_EQ(h.Raw(probe), "");
    h.Run(550);
    EXPECT_EQ(t.TakeOutput(), "OST 1");
    EXPECT_FALSE(t.InHostmode());
    h.Run(50);
    EXPECT_EQ(t.TakeOutput(), std::string("\r\n\x00\x01"
                                          "1\x00",
                                          6));  // at 0.9 s
    EXPECT_TRUE(t.InHostmode());
    EXPECT_EQ(h.Cmd(0, "JHOST 0"), (Answer{0, 0, ""}));
    // Controls echo as dots, an error rings the bell, the monitor is printed.
    h.Raw("\x02\x1bQQ\r\x1bM U\r");
    h.Run(1000);
    EXPECT_EQ(t.TakeOutput(), ".* QQ\r\n* INVALID COMMAND: Q *\r\n\a* M U\r\n");
    ASSERT_TRUE(sim.Execute("ui N0XYZ CQ \"hello\r\"").ok);
    h.Run(10);
    EXPECT_EQ(t.TakeOutput(), "fm N0XYZ to CQ ctl UI^ pid F0\r\nhello\r\n");
    // Ten backspaces before ESC JHOST 1 CR: hostmode after 1.9 s.
    h.Raw(std::string(10, '\b') +
          "\x1b"
          "JHOST 1\r");
    h.Run(1850);
    EXPECT_FALSE(t.InHostmode());
    h.Run(100);
    EXPECT_TRUE(t.InHostmode());
}

TEST(TerminalMode, HostmodeFramesWithoutCrDoNotPileUp) {
    Sim sim;
    Load(sim, "tnc N0AAA termecho=fast\n");
    HostDriver h(sim, "N0AAA");
    // A terminal polling a TNC that fell back into terminal mode: a day of "g" frames, no CR.
    std::string poll("\x01\x01\x00g", 4);
    for (int i = 0; i < 200000; ++i) h.Raw(poll);
    h.Raw("\x1bJHOST 1\r");
    ASSERT_TRUE(h.TheTnc().InHostmode());
    const std::string& typed = h.TheTnc().Transcript().back().body;
    EXPECT_LE(typed.size(), 2048u);
    EXPECT_EQ(typed.substr(typed.size() - 13), poll + "\x1bJHOST 1\r");
}

TEST(Hostmode, AnswersCommandsAsTheFirmware) {
    Sim sim;
    Load(sim, "tnc N0AAA channels=4\n");
    HostDriver h(sim, "N0AAA");
    h.EnterHostmode();
    struct Case {
        int ch;
        std::string cmd;
        Answer want;
    } cases[] = {
        {0, "jhost", {0, 1, "1"}},
        {0, "I N0ZZZ", {0, 0, ""}},
        {0, "I", {0, 1, "N0ZZZ"}},
        {2, "i", {2, 1, "N0ZZZ"}},  // channel 0 names every free channel
        {2, "I N0YYY", {2, 0, ""}},
        {2, "I", {2, 1, "N0YYY"}},
        {0, "I", {0, 1, "N0ZZZ"}},
        {0, "M", {0, 1, "N"}},
        {0, "m usic", {0, 0, ""}},
        {0, "M", {0, 1, "IUSC"}},
        {0, "m n", {0, 0, ""}},
        {0, "M", {0, 1, "N"}},
        {0, "Y", {0, 1, "4 (0)"}},
        {0, "N", {0, 1, "10"}},
        {0, "F", {0, 1, "500"}},
        {0, "O", {0, 1, "2"}},
        {0, "O 9", {0, 2, "INVALID VALUE: 9"}},
        {0, "T 30", {0, 0, ""}},
        {0, "@T2 200", {0, 0, ""}},
        {0, "QQQ", {0, 2, "INVALID COMMAND: Q"}},
        {0, "L", {0, 1, "0 0"}},
        {1, "l", {1, 1, "0 0 0 0 0 0"}},
        {1, "c", {1, 1, "CHANNEL NOT CONNECTED"}},
        {1, "D", {1, 1, "CHANNEL NOT CONNECTED"}},
        {1, "C N0?", {1, 2, "INVALID CALLSIGN"}},
        {0, "C", {0, 1, "CQ"}},
        {0, "C BEACON via N0DIG", {0, 0, ""}},
        {0, "C", {0, 1, "BEACON via N0DIG"}},
        {5, "G", {5, 2, "INVALID CHANNEL NUMBER"}},
        {60, "L", {60, 2, "INVALID CHANNEL NUMBER"}},
        {255, "G", {255, 1, ""}},
        {255, "L", {255, 2, "INVALID CHANNEL NUMBER"}},
        {1, "G", {1, 0, ""}},
        {0, "K 12:34:56", {0, 0, ""}},
        {0, "K 01.02.97", {0, 0, ""}},
        {0, "K 25:00:00", {0, 2, "INVALID VALUE: 25:00:00"}},
        // A digipeater path may leave out "via".
        {3, "C N0QQQ N0BBB", {3, 0, ""}},
        {3, "C", {3, 1, "N0QQQ via N0BBB"}},
        {4, "C N0RRR,N0BBB N0DDD", {4, 0, ""}},
        {4, "C", {4, 1, "N0RRR via N0BBB N0DDD"}},
        {3, "I N0XXX", {3, 2, "NOT WHILE CONNECTED"}},
        {0, "I N0WWW", {0, 0, ""}},
        {3, "I", {3, 1, "N0ZZZ"}},  // a connecting channel keeps its call
        {1, "I", {1, 1, "N0WWW"}},
        {0, "D", {0, 2, "INVALID COMMAND: D"}},
        {0, " ", {0, 0, ""}},
        {0, "M X", {0, 2, "INVALID PARAMETER"}},
        {0, "H", {0, 2, "INVALID COMMAND: H"}},
        {0, "T", {0, 1, "30"}},
        {0, "R", {0, 1, "1"}},
        {0, "E", {0, 1, "1"}},
        {0, "A", {0, 1, "1"}},
        {0, "@B", {0, 1, "8192"}},
        {0, "Y 0", {0, 0, ""}},
        {0, "Y", {0, 1, "0 (2)"}},
        {0, "Y 5", {0, 2, "INVALID VALUE: 5"}},
        {0, "Y 4", {0, 0, ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(h.Cmd(c.ch, c.cmd), c.want) << c.cmd << " on " << c.ch;
    EXPECT_EQ(h.Cmd(0, "K").body, "0 01.02.97 12:34:56");
    EXPECT_EQ(h.Data(1, "lost on a free channel\r"), (Answer{1, 0, ""}));
    EXPECT_EQ(h.Data(0, "unproto\r"), (Answer{0, 0, ""}));
    // Only code byte 1 makes a command: 2 is data, sent unproto on channel 0.
    EXPECT_EQ(h.Raw(std::string("\x00\x02\x02"
                                "abc",
                                6)),
              std::string("\x00\x00", 2));
    EXPECT_FALSE(h.TheTnc().Transcript().back().command);
}

TEST(Hostmode, SingleOneBytesRegainStepAfterALostByte) {
    Sim sim;
    Load(sim, "tnc N0AAA\n");
    HostDriver h(sim, "N0AAA");
    h.EnterHostmode();
    // A data frame announcing 256 bytes of which 10 arrived: 246 single 01 bytes complete it.
    EXPECT_EQ(h.Raw(std::string("\x01\x00\xff", 3) + std::string(10, 'x')), "");
    for (int i = 0; i < 245; ++i) ASSERT_EQ(h.Raw("\x01"), "") << i;
    EXPECT_EQ(h.Raw("\x01"), std::string("\x01\x00", 2));
    // From a clean state five 01 bytes form the command 01 01 on channel 1, which is refused.
    for (int i = 0; i < 4; ++i) ASSERT_EQ(h.Raw("\x01"), "");
    EXPECT_EQ(h.Raw("\x01"), std::string("\x01\x02INVALID COMMAND: ^A\x00", 22));
    // ESC JHOST 1 CR sent in hostmode is just a frame in progress, as on a real TNC.
    EXPECT_EQ(h.Raw("\x1bJHOST 1\r"), "");
}

TEST(Hostmode, MuteAndGarbleSpoilAnswersForTheTerminalsRecovery) {
    Sim sim;
    Load(sim, "tnc N0AAA\n");
    HostDriver h(sim, "N0AAA");
    h.EnterHostmode();
    struct Case {
        const char* mode;
        std::string want;
    } cases[] = {
        {"truncate", std::string("\x00\x01"
                                 "1",
                                 3)},
        {"code", std::string("\x00\x0b"
                             "1\x00",
                             4)},
        {"channel", std::string("\xf0\x01"
                                "1\x00",
                                4)},
        {"drop", ""},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(sim.Execute(std::string("tnc N0AAA garble ") + c.mode).ok);
        EXPECT_EQ(h.Raw(std::string("\x00\x01\x04jhost", 8)), c.want) << c.mode;
        EXPECT_EQ(h.Cmd(0, "jhost"), (Answer{0, 1, "1"})) << "only one answer is spoilt";
    }
    auto lines = [&] {
        const std::string t = sim.Execute("transcript N0AAA").text;
        return std::count(t.begin(), t.end(), '\n');
    };
    ASSERT_TRUE(sim.Execute("tnc N0AAA mute on").ok);
    const auto before = lines();
    EXPECT_EQ(h.Raw(std::string("\x00\x01\x04jhost", 8)), "");
    EXPECT_EQ(lines(), before + 1) << "a muted TNC still shows what reached it";
    ASSERT_TRUE(sim.Execute("tnc N0AAA mute off").ok);
    EXPECT_EQ(h.Cmd(0, "jhost"), (Answer{0, 1, "1"}));
    ASSERT_TRUE(sim.Execute("tnc N0AAA reset").ok);
    EXPECT_FALSE(h.TheTnc().InHostmode());
}

TEST(Hostmode, TranscriptKeepsEveryFrameWithItsTime) {
    Sim sim;
    Load(sim, "tnc N0AAA termecho=fast\n");
    HostDriver h(sim, "N0AAA");
    h.EnterHostmode();
    h.Run(1500);
    h.Cmd(1, "C N0BBS");
    h.Data(1, std::string("\x00\xff", 2));
    Reply r = sim.Execute("transcript N0AAA");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.text,
              "0 T 0 C \"\\x1BJHOST 1\\r\"\n1500 H 1 C \"C N0BBS\"\n1500 H 1 D \"\\x00\\xFF\"\n");
}

}  // namespace
}  // namespace tncsim::test

namespace tncsim::test {
namespace {

// Whatever bytes arrive, the TNC answers every complete frame exactly once and never crashes.
TEST(Hostmode, RandomBytesGetExactlyOneAnswerPerFrame) {
    Sim sim;
    Load(sim,
         "air bitrate=fast\ntnc N0AAA channels=4\nstation N0BBS mailbox\nstation N0CHT chat\n");
    HostDriver h(sim, "N0AAA");
    h.EnterHostmode();
    h.Cmd(0, "m usic");
    h.Cmd(1, "C N0BBS");
    h.Cmd(2, "C N0CHT");
    h.Run(1000);
    uint32_t x = 12345;
    auto next = [&x] {
        x = x * 1103515245u + 12345u;
        return static_cast<uint8_t>(x >> 16);
    };
    // Plausible frames mixed with garbage: commands, polls, data, odd channels.
    static const char* kCmds[] = {"G",  "g",  "L", "C", "I",  "M", "Y",
                                  "G0", "G1", "D", "K", "@B", "X", "JHOST"};
    HostFrameParser mirror;
    int frames = 0, answers = 0;
    std::string out;
    for (int i = 0; i < 20000; ++i) {
        std::string bytes;
        int kind = next() % 4;
        if (kind == 0) {
            for (int n = next() % 8; n >= 0; --n) bytes += static_cast<char>(next());
        } else {
            uint8_t ch = kind == 1 ? static_cast<uint8_t>(next() % 6) : (next() % 2 ? 255 : 1);
            std::string body = kind == 3 ? std::string(1 + next() % 40, 'x') : kCmds[next() % 14];
            bytes = std::string{static_cast<char>(ch), static_cast<char>(kind == 3 ? 0 : 1),
                                static_cast<char>(body.size() - 1)} +
                    body;
        }
        for (unsigned char b : bytes) frames += mirror.Feed(b);
        out += h.Raw(bytes);
        Answer a;
        while (TakeAnswer(out, a)) ++answers;
        if (i % 100 == 0) h.Run(50);
        if (!h.TheTnc().InHostmode()) {
            // "JHOST 0" slipped through: back into hostmode, as a terminal would.
            h.EnterHostmode();
            mirror.Reset();
            out.clear();
            answers = frames;
        }
    }
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(answers, frames);
    EXPECT_GT(frames, 1000);
}

}  // namespace
}  // namespace tncsim::test
