/*
 * Checks the answers to a mailbox's or node's password challenge under three schemes: characters
 * at given positions, a sum of digit products, and a piece of a password file chosen by date. The
 * Answer functions are called directly with challenge and password, and the date answers are
 * compared with those tncsim computes from the same file. PreparePassword is tested above them: it
 * picks scheme and challenge from a PasswordRequest. StatusLog and FakeEnv record status lines and
 * message boxes, so the tests can also check that failures are reported without showing the
 * password.
 */
#include <gtest/gtest.h>

#include <string>

#include "MailLinesFixture.h"
#include "config/Settings.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/StatusMsg.h"
#include "services/passwords/PasswordSchemes.h"
#include "services/passwords/SendPassword.h"
#include "support/Fakes.h"
#include "tncsim/Passwords.h"

namespace qv {
namespace {

using test::FakeEnv;
using test::MailLines;
using test::TempDir;
using test::WriteFile;

// A const object without an initializer compiles only because Padding has defaults; the unpadded
// answers expected below rest on them.
const Padding kNoPad;

// Collects every status message for the secrecy checks.
struct StatusLog {
    std::string all;
    StatusLog() {
        // The observer keeps a pointer to this object, so the destructor has to clear it before
        // the string is gone.
        SetStatusMsgObserver([this](std::string_view t, int code) {
            all += std::string(t) + " " + std::to_string(code) + "\n";
        });
    }
    ~StatusLog() { SetStatusMsgObserver({}); }
};

TEST(Passwords, PositionScheme) {
    const std::string pw = "ABCDEFGHIJ";
    struct Case {
        const char* challenge;
        bool ok;
        const char* answer;
    } cases[] = {
        {"3 1 2", false, ""},  // fewer than five characters
        {"1 2 3 4 5", true, "ABCDE\r"},
        {"N0NOD> 10 9 8 7 7", true, "JIHGG\r"},  // words of the prompt are skipped
        {"1 2 3 4 11", false, ""},               // beyond the password
        {"1 2 0 4 5", false, ""},                // below 1
        {"1 2 -3 4 5", false, ""},
        {"1 2 3 4 5 6 7 8 9 10", false, ""},  // would reveal the whole password
        {"", false, ""},
    };
    StatusLog log;
    for (const Case& c : cases) {
        // Positions count from 1: "10 9 8 7 7" on ABCDEFGHIJ gives J, I, H, G, G.
        PasswordAnswer a = AnswerPositions(c.challenge, pw, kNoPad);
        EXPECT_EQ(a.ok, c.ok) << c.challenge;
        EXPECT_EQ(a.text, c.answer) << c.challenge;
    }
    EXPECT_NE(log.all.find("every character"), std::string::npos);
    // The refusal has to be logged, but without the start of the password.
    EXPECT_EQ(log.all.find("ABC"), std::string::npos);
    // Five positions of a five-character password ask for all of it.
    EXPECT_FALSE(AnswerPositions("5 4 3 2 1", "ABCDE", kNoPad).ok);
    // Position 1 is not asked for, so five numbers are fine here; what counts is whether every
    // character would be revealed.
    EXPECT_TRUE(AnswerPositions("5 4 3 2 2", "ABCDE", kNoPad).ok);
}

TEST(Passwords, PaddingHidesTheAnswerInFiftyCharacters) {
    uint32_t n = 0;
    // The counter is captured by reference and runs on through all rounds, so they start from
    // different numbers. The set shares no character with the password, which lets find() locate
    // the real answer.
    Padding pad{true, "xyz!", [&n] { return n++ * 7u; }};
    for (int round = 0; round < 20; ++round) {
        PasswordAnswer a = AnswerPositions("1 2 3 4 5", "ABCDEFGH", pad);
        ASSERT_TRUE(a.ok);
        ASSERT_EQ(a.text.size(), 51u);
        EXPECT_EQ(a.text.back(), '\r');
        size_t at = a.text.find("ABCDE");
        ASSERT_NE(at, std::string::npos);
        EXPECT_LT(at, 32u);
        // Cuts the five answer characters out of the 50 before the line end; the 45 left are
        // filler.
        std::string filler = a.text.substr(0, at) + a.text.substr(at + 5, 45 - at);
        EXPECT_EQ(filler.find_first_not_of("xyz"), std::string::npos) << filler;  // never the last
    }
    // A set of fewer than two characters pads nothing (and divides by nothing).
    for (const char* set : {"", "x"}) {
        // The generator is empty too, so this case depends on no number being drawn.
        Padding thin{true, set, {}};
        EXPECT_EQ(AnswerPositions("1 2 3 4 5", "ABCDEFGH", thin).text, "ABCDE\r") << set;
    }
    // The number scheme and the older date form are never padded.
    EXPECT_EQ(AnswerNumber("N0NOD> 12345", "11111").text, "15\r");
}

TEST(Passwords, NumberScheme) {
    struct Case {
        const char* challenge;
        const char* password;
        const char* answer;  // "" fails
    } cases[] = {
        {"N0NOD> 12345", "54321", "35\r"},  // 1*5+2*4+3*3+4*2+5*1
        {"N0NOD> 45", "12345", "41\r"},     // missing places count 0
        {"Password (999) please", "11111", "27\r"},
        {"[77]", "10101", "7\r"},
        {"12", "99999", "27\r"},         // the first piece when there is no second
        {"N0NOD> 123456", "11111", ""},  // six digits
        {"N0NOD> 0", "11111", ""},
        {"N0NOD> x", "11111", ""},
        {"N0NOD> 12345", "pass", ""},
    };
    for (const Case& c : cases) {
        // Both numbers are aligned on the right: 45 against 12345 counts as 00045, so 4*4 + 5*5 =
        // 41. The sum is sent as it is, without a modulo.
        PasswordAnswer a = AnswerNumber(c.challenge, c.password);
        EXPECT_EQ(a.ok, *c.answer != '\0') << c.challenge;
        EXPECT_EQ(a.text, c.answer) << c.challenge;
    }
}

// A password file as the simulator's mailbox reads it (LF line ends).
std::string PasswordFile() {
    std::string f;
    for (int line = 0; line < 80; ++line) {
        // Yields characters from "!" to "z" (33 to 33 + 89), so no line end can turn up inside a
        // line. With 30 characters each line is above the 27 that the older date form needs to
        // count it.
        for (int col = 0; col < 30; ++col) f += static_cast<char>('!' + (line * 31 + col * 7) % 90);
        f += '\n';
    }
    return f;
}

TEST(Passwords, DateSchemeMatchesTheMailbox) {
    const std::string file = PasswordFile();
    struct When {
        int day, month, year, hour, minute;
    } dates[] = {{12, 3, 97, 14, 55}, {1, 1, 0, 0, 0}, {31, 12, 99, 24, 59}, {24, 12, 26, 12, 37}};
    // Hour 24 is still answered, while hour 25 is refused in the next test.
    for (const When& w : dates) {
        char challenge[16];
        std::snprintf(challenge, sizeof challenge, "%02d%02d%02d%02d%02d", w.day, w.month, w.year,
                      w.hour, w.minute);
        tncsim::DateTime t{};
        // The two-digit year always means 19xx here, so 0 becomes 1900 and 26 becomes 1926.
        t.day = w.day, t.month = w.month, t.year = 1900 + w.year, t.hour = w.hour,
        t.minute = w.minute;
        EXPECT_EQ(AnswerDateText(challenge, file, true, kNoPad).text,
                  "PRIV " + tncsim::DateAnswerNew(file, t) + "\r")
            << challenge;
        std::string old = tncsim::DateAnswerOld(file, t);
        // When the simulator has no answer, the text must be empty, not "PRIV " with a bare line
        // end.
        EXPECT_EQ(AnswerDateText(challenge, file, false, kNoPad).text,
                  old.empty() ? "" : "PRIV " + old + "\r")
            << challenge;
    }
    uint32_t n = 3;
    Padding pad{true, "abc-", [&n] { return n += 5; }};
    // "PRIV " stays outside the padding: 5 characters, then the 50 padded ones, then the line end.
    // The older form keeps its 4 characters unpadded.
    EXPECT_EQ(AnswerDateText("1203971455", file, true, pad).text.size(), 5u + 50u + 1u);
    EXPECT_EQ(AnswerDateText("1203971455", file, false, pad).text.size(), 5u + 4u + 1u);
}

TEST(Passwords, DateSchemeFailsCleanly) {
    FakeEnv env;
    StatusLog log;
    const std::string file = PasswordFile();
    // In order: day 32, day 0, month 13, hour 25, minute 60, nine digits, a letter O in place of a
    // zero, and nothing.
    for (const char* bad : {"3203971455", "0003971455", "1213971455", "1203972555", "1203971460",
                            "120397145", "12O3971455", ""})
        EXPECT_FALSE(AnswerDateText(bad, file, true, kNoPad).ok) << bad;
    // Files too short for the offsets or the line.
    EXPECT_FALSE(AnswerDateText("1203971455", "123456789", true, kNoPad).ok);
    EXPECT_FALSE(AnswerDateText("1203971455", std::string(2000, '0'), true, kNoPad).ok);
    EXPECT_FALSE(AnswerDateText("1203971455", "short\nlines\n", false, kNoPad).ok);
    EXPECT_NE(log.all.find("PW file short, line: 7"), std::string::npos);
    EXPECT_FALSE(AnswerDateText("0101970500", std::string(26, 'a') + "\n" + std::string(27, 'b'),
                                false, kNoPad)
                     .ok);  // one line of 27 counts, the second is wanted
    // A missing file names the file, not its contents.
    TempDir dir;
    EXPECT_FALSE(AnswerDate("1203971455", dir.File("BOX.PW"), true, kNoPad).ok);
    // Exactly one box: the bad challenges and short files above opened none, only the missing file
    // does.
    ASSERT_EQ(env.ui.calls.size(), 1u);
    EXPECT_EQ(env.ui.calls[0].caption, dir.File("BOX.PW"));
}

TEST(Passwords, PreparePasswordPicksTheChallenge) {
    FakeEnv env;
    StatusLog log;
    TempDir dir;
    const std::string pwFile = dir.File("BOX.PW");
    WriteFile(pwFile, PasswordFile());
    BoxType type{kSchemePosition, kSchemeDate, false, "QVBBS"};
    StationRecord box;
    box.kind = ListKind::Box;
    box.SetText(':', "SECRETPASSWORD");
    box.SetText(';', pwFile);

    MailLines lines({"[QVBBS-1.0]", "Hello N0AAA, welcome", "Login: 12.03.97 14:55 and more",
                     "3 messages", "N0BBS>"});
    PasswordRequest r;
    // The request holds pointers, so box, type and lines must outlive it, and a later SetText on
    // box takes effect in the next call.
    r.record = &box;
    r.type = &type;
    r.lines = &lines;
    r.currentLine = 4;
    r.lastLine = "N0BBS>";
    r.partialLine = "3 1 2 7 9";
    std::string answer;
    // The last line fails, the partial line holds the challenge.
    ASSERT_TRUE(PreparePassword(r, answer));
    // Characters 3, 1, 2, 7 and 9 of SECRETPASSWORD.
    EXPECT_EQ(answer, "CSEPS\r");

    // Switches from the position scheme to the date scheme, whose challenge comes from the login
    // line at index 2, above the current line.
    r.system = false;
    ASSERT_TRUE(PreparePassword(r, answer));
    tncsim::DateTime t{};
    t.day = 12, t.month = 3, t.year = 1997, t.hour = 14, t.minute = 55;
    EXPECT_EQ(answer, "PRIV " + tncsim::DateAnswerOld(PasswordFile(), t) + "\r");

    // Day 32 on the login line: the failure box, nothing to send.
    MailLines late({"Login: 32.03.97 14:55 -----------", "N0BBS>"});
    r.lines = &late;
    r.currentLine = 1;
    // Still holds the answer from before, so it is emptied to show that the failing call writes
    // nothing.
    answer.clear();
    EXPECT_FALSE(PreparePassword(r, answer));
    EXPECT_TRUE(answer.empty());
    ASSERT_FALSE(env.ui.calls.empty());
    // The date has the right shape and is found; it fails only on its range, and the box quotes it
    // as received.
    EXPECT_NE(env.ui.calls.back().text.find("32.03.97 14:55"), std::string::npos);

    // Too little password data.
    box.SetText(':', "x");
    r.system = true;
    EXPECT_FALSE(PreparePassword(r, answer));
    EXPECT_EQ(env.ui.calls.back().text, ResString(kResPassTooShort));

    // No password or file content in any message or status line.
    for (const auto& c : env.ui.calls) {
        EXPECT_EQ(c.text.find("SECRET"), std::string::npos);
        EXPECT_EQ(c.caption.find("SECRET"), std::string::npos);
    }
    EXPECT_EQ(log.all.find("SECRET"), std::string::npos);
}

TEST(Passwords, DateChallengeSearch) {
    struct Case {
        std::vector<std::string> lines;
        bool found;
        const char* challenge;
    } cases[] = {
        {{"Login: 24.12.26 12:37 xxxx", "N0BBS>"}, true, "2412261237"},
        {{"  LOGIN:   01.02.03 04:05:06 ok", "prompt"}, true, "0102030405"},
        {{"Login: 24.12.26 12:37", "N0BBS>"}, true, "2412261237"},  // 21 characters
        {{"Login: 24.12.2612:37", "N0BBS>"}, false, ""},            // 20 characters
        {{"> Login: 24.12.26 12:37 sent by us", "N0BBS>"}, false, ""},
        {{"Login: 24-12-26 12:37 xxxxxxxx", "N0BBS>"}, false, ""},
        {{"N0BBS>"}, false, ""},
    };
    for (const Case& c : cases) {
        MailLines lines(c.lines);
        std::string challenge, shown;
        // The search starts at the prompt and goes up. The challenge is the ten digits without
        // separators, and seconds are dropped: 01.02.03 04:05:06 gives 0102030405.
        EXPECT_EQ(FindDateChallenge(lines, lines.LineCount() - 1, challenge, shown), c.found)
            << c.lines[0];
        if (c.found) {
            EXPECT_EQ(challenge, c.challenge);
        }
    }
}

}  // namespace
}  // namespace qv
