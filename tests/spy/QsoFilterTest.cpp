// Which records of the monitor socket QSPY shows: a table of conversations,
// and records that are broken.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "spy/QsoFilter.h"
#include "spy/SpyConsole.h"

namespace qv::spy {
namespace {

// A header record: the type byte, the low eight bits of the length, then the text with a closing
// NUL that the length counts. The type is 5 unless a supervisory row passes 4.
std::string Header(const std::string& text, char code = 5) {
    std::string body = text + '\0';
    return std::string(1, code) + static_cast<char>(body.size() & 0xFF) + body;
}
// An information record has type 6 and no closing NUL.
std::string Info(const std::string& text) {
    return std::string(1, '\x06') + static_cast<char>(text.size() & 0xFF) + text;
}

struct Shown {
    char from;  // 'A', 'B'
    std::string text;
    bool operator==(const Shown&) const = default;
};

// The filter carries its state from record to record, as a header decides about the information
// after it. A second call with the same filter goes on from there.
std::vector<Shown> FeedAll(QsoFilter& f, const std::vector<std::string>& records) {
    std::vector<Shown> out;
    for (const auto& r : records) {
        const QsoText& t = f.Feed(reinterpret_cast<const uint8_t*>(r.data()), r.size());
        if (t.show) out.push_back({t.fromA ? 'A' : (t.fromB ? 'B' : '?'), t.text});
    }
    return out;
}

struct Conversation {
    const char* name;
    std::vector<std::string> records;
    std::vector<Shown> shown;
};

TEST(QsoFilter, PatternsAreBuiltFromTheUpperCasedCalls) {
    QsoFilter f("calla", "callb-2");
    EXPECT_EQ(f.PatternAB(), "fm CALLA to CALLB-2");
    EXPECT_EQ(f.PatternBA(), "fm CALLB-2 to CALLA");
}

// The sequence digit is the second one after ctl I, followed separately for each direction. In the
// gap row A has shown 0, so 2 is hidden and 1 still fits; B hides 2 as well but moves on to it, so
// 3 fits next. After 7 comes 0, as I57 and I50 show. In the last row only CR is changed, so a CR
// LF received comes out as CR LF LF.
TEST(QsoFilter, ShowsEachInformationFrameOfTheTwoStationsOnce) {
    const Conversation cases[] = {
        {"source exact, destination with any SSID",
         {Header("fm CALLA to CALLB-2 ctl I00^ pid F0"), Info("to ssid\r"),
          Header("fm CALLA-1 to CALLB ctl I01^ pid F0"), Info("wrong source"),
          Header("fm CALLB-2 to CALLA ctl I00^ pid F0"), Info("not B")},
         {{'A', "to ssid\r\n"}}},
        {"a repeated sequence digit is skipped",
         {Header("fm CALLA to CALLB ctl I00^ pid F0"), Info("one"),
          Header("fm CALLA to CALLB ctl I00^ pid F0"), Info("one again"),
          Header("fm CALLA to CALLB ctl I01^ pid F0"), Info("two"),
          Header("fm CALLB to CALLA ctl I23v pid F0"), Info("b one"),
          Header("fm CALLB to CALLA ctl I23v pid F0"), Info("b again"),
          Header("fm CALLB to CALLA ctl I24v pid F0"), Info("b two")},
         {{'A', "one"}, {'A', "two"}, {'B', "b one"}, {'B', "b two"}}},
        {"UI and supervisory frames are not shown",
         {Header("fm CALLA to CALLB ctl UI^ pid F0"), Info("beacon"),
          Header("fm CALLA to CALLB ctl RR1v", 4), Header("fm CALLB to CALLA ctl SABM+", 4)},
         {}},
        {"the first frame of each direction is shown whatever its digit",
         {Header("fm CALLB to CALLA ctl I65^ pid F0"), Info("b first"),
          Header("fm CALLA to CALLB ctl I57^ pid F0"), Info("a first"),
          Header("fm CALLA to CALLB ctl I50^ pid F0"), Info("a wraps")},
         {{'B', "b first"}, {'A', "a first"}, {'A', "a wraps"}}},
        {"after a gap B follows the new digit, A waits for its next one",
         {Header("fm CALLA to CALLB ctl I00^"), Info("a0"), Header("fm CALLA to CALLB ctl I02^"),
          Info("a2"), Header("fm CALLA to CALLB ctl I01^"), Info("a1"),
          Header("fm CALLB to CALLA ctl I00^"), Info("b0"), Header("fm CALLB to CALLA ctl I02^"),
          Info("b2"), Header("fm CALLB to CALLA ctl I03^"), Info("b3")},
         {{'A', "a0"}, {'A', "a1"}, {'B', "b0"}, {'B', "b3"}}},
        {"another station's header in between hides the information",
         {Header("fm CALLA to CALLB ctl I00^"), Header("fm OTHER to CALLB ctl I00^"),
          Info("not ours")},
         {}},
        {"CR becomes CR LF, other bytes stay",
         {Header("fm CALLA to CALLB ctl I00^"), Info("l1\rl2\r\n\r")},
         {{'A', "l1\r\nl2\r\n\n\r\n"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new filter for each row, or the digits of the row before would decide what counts as a
        // repeat.
        QsoFilter f("calla", "callb");
        EXPECT_EQ(FeedAll(f, c.records), c.shown);
    }
}

TEST(QsoFilter, BrokenRecordsNeverReadPastTheirEnd) {
    QsoFilter f("CALLA", "CALLB");
    const std::string big6 = std::string(1, '\x06') + std::string(1023, 'x');
    const std::vector<std::string> garbage = {
        "",
        std::string(1, '\x05'),
        std::string(1, '\x06'),
        std::string(1024, 'x'),
        Header("fm CALLA to CALLB no control field"),
        big6,
        std::string("\x05\x05") + "fm CALLA to CALLB ctl I",  // digit would lie past the end
        std::string("\x05\x05") + "fm CALLA to CALLB ctl I0",
        Header("fm CALLA to CALLB ctl I0x"),
        Info("x"),
    };
    // None of the headers yields a digit, so the closing information record has no wanted frame to
    // belong to.
    EXPECT_TRUE(FeedAll(f, garbage).empty());
    // A record of one byte after a wanted header: shown, with no text.
    auto shown = FeedAll(f, {Header("fm CALLA to CALLB ctl I00^"), std::string(1, '\x06')});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "");
    // A 1024-byte information record: all of it, CRs doubled.
    const std::string crs =
        std::string(1, '\x06') + std::string(1, '\x00') + std::string(1022, '\r');
    shown = FeedAll(f, {Header("fm CALLA to CALLB ctl I01^"), crs});
    ASSERT_EQ(shown.size(), 1u);
    // Type and length byte leave 1022 CRs, each becoming two bytes: 2044. The length byte is 0
    // here, so it is the size passed in that counts.
    EXPECT_EQ(shown[0].text.size(), 2044u);
    // An empty read keeps the record type; nothing is shown for it.
    EXPECT_TRUE(FeedAll(f, {Header("fm CALLA to CALLB ctl I02^"), ""}).empty());
}

TEST(QsoFilter, SequenceDigitIsTheSecondDigitAfterCtlI) {
    auto digit = [](const std::string& s) {
        return SequenceDigit(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    };
    // Of I21 the 2 is passed over and 1 returned. No usable digit gives -1, since 0 is a valid
    // one.
    EXPECT_EQ(digit("fm A to B ctl I21^ pid F0"), 1);
    EXPECT_EQ(digit("fm A to B ctl I7"), -1);
    EXPECT_EQ(digit("fm A to B ctl I78"), -1);
    EXPECT_EQ(digit("fm A to B ctl RR1"), -1);
    EXPECT_EQ(digit(""), -1);
}

// What a station sends must never steer the terminal: neither ESC nor, on a
// console that is not UTF-8, the 8-bit controls 80..9F (0x9B is CSI there).
TEST(SpyConsole, TheScreenFormCarriesNoControlSequences) {
    struct Case {
        const char* locale;
        std::string received, shown;
    };
    const Case cases[] = {
        {"C.UTF-8", "\x1b[2Jok\r\n\t\a\x7f", ".[2Jok\r\n\t\a."},
        {"C.UTF-8",
         "\x81\x9b"
         "2J\xb0",
         "üø2J░"},
        {"C",
         "\x9b"
         "2J\x81\x1b",
         ".2J.."},
        {"C", "\xb0\xe1", "\xb0\xe1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.received);
        // ForScreen has to look at the locale on each call, as the rows change it in between.
        // LC_ALL outranks the other locale variables.
        setenv("LC_ALL", c.locale, 1);
        // In the first row ESC and 7F become dots while CR, LF, tab and BEL pass. Under UTF-8 the
        // bytes 81, 9B and B0 turn into ü, ø and ░; under C the first two become dots, and B0 and
        // E1 go through unchanged.
        EXPECT_EQ(ForScreen(c.received), c.shown);
    }
    // Later tests in this process must not run under the last row's C locale.
    unsetenv("LC_ALL");
}

}  // namespace
}  // namespace qv::spy
