// Scenario files: definitions, timed actions, expectations and the errors of
// broken lines.
#include <gtest/gtest.h>

#include "HostDriver.h"
#include "tncsim/Words.h"

namespace tncsim::test {
namespace {

// Checks the scenario language from single words up to a simulated day. Splitting, quoting and
// time notation are tested alone; the other tests give text to a Sim inside the test process.
// LoadScenario has to refuse broken text and name the line, good text leaves timed actions that
// take place as HostDriver runs simulated time forward, and Execute reports at once whether a
// control command worked.
TEST(Words, SplitQuoteAndTimes) {
    std::vector<std::string> w;
    std::string err;
    ASSERT_TRUE(SplitWords("a \"b c\\r\\x01\" key=\"x y\"", w, err));
    // A quote may open in the middle of a word: key="x y" becomes one word without its quotes.
    EXPECT_EQ(w, (std::vector<std::string>{"a", "b c\r\x01", "key=x y"}));
    EXPECT_FALSE(SplitWords("a \"open", w, err));
    EXPECT_FALSE(SplitWords("\"bad \\q\"", w, err));
    EXPECT_FALSE(SplitWords("\"bad \\x1\"", w, err));
    EXPECT_EQ(Quote("a\r\"\\\x7f"), "\"a\\r\\\"\\\\\\x7F\"");
    struct {
        const char* text;
        int64_t ms;
    } times[] = {{"90", 90000},   {"1500ms", 1500},      {"2m", 120000}, {"1h", 3600000},
                 {"1:30", 90000}, {"01:00:00", 3600000}, {"0.5s", 500}};
    for (auto t : times) {
        int64_t v = -1;
        EXPECT_TRUE(ParseTime(t.text, v)) << t.text;
        EXPECT_EQ(v, t.ms) << t.text;
    }
    int64_t v;
    EXPECT_FALSE(ParseTime("soon", v));
    EXPECT_FALSE(ParseTime("5 parsecs", v));
    // These read as floating-point numbers but are not finite or do not fit 64-bit milliseconds;
    // 1e20 is above the limit of about 9.2e18.
    for (const char* absurd : {"1e300", "inf", "nan", "1e20ms"})
        EXPECT_FALSE(ParseTime(absurd, v)) << absurd;
}

TEST(Scenario, BrokenLinesAreNamed) {
    struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"tnc N0AAA\nstation N0BBS spaceship\n", "line 2: unknown station kind spaceship"},
        {"tnc N0AAA channels=200\n", "line 1: bad tnc option channels=200"},
        {"air loss=2\n", "line 1: loss wants 0..1"},
        {"at later N0BBS send x\n", "line 1: at wants a time and a command"},
        {"expect 10 seen N0AAA x\n", "line 1: expect TIME sent TNC TEXT"},
        {"clock yesterday\n", "line 1: clock wants"},
        {"station N0BBS mailbox\nmail N0BBS form=3\n", "line 2: form wants 1 or 2"},
        {"say \"unclosed\n", "line 1: quote not closed"},
    };
    for (auto c : cases) {
        Sim sim;
        std::string err;
        EXPECT_FALSE(sim.LoadScenario(c.text, err)) << c.text;
        // Compares only the beginning, so a message may go on with more detail.
        EXPECT_EQ(err.substr(0, std::string(c.error).size()), c.error) << c.text;
    }
}

TEST(Scenario, TimedActionsRunAndExpectationsAreChecked) {
    Sim sim;
    Load(sim,
         "air bitrate=1200\n"
         "tnc N0AAA\n"
         "station N0CHT chat\n"
         "station N0BBS mailbox\n"
         "# a chat station calls us after a minute and says hello\n"
         "at 60 N0CHT connect N0AAA\n"
         "at 70 N0CHT send \"Hello from the scenario\"\n"
         "every 10m from=5m N0BBS ui MAILS \"Mails for: N0AAA\"\n"
         "expect 80 received N0CHT \"hi there\"\n"
         "expect 80 sent N0AAA \"hi there\"\n"
         "expect 90 sent N0AAA \"never sent\"\n");
    HostDriver h(sim, "N0AAA");
    h.EnterHostmode();
    h.Cmd(0, "m u");
    // Stops at 65 s, between the connect at 60 and the send at 70, so the status message is the
    // first thing waiting.
    h.Run(65000);
    EXPECT_EQ(h.Cmd(1, "G"), (Answer{1, 3, "(1) CONNECTED to N0CHT"}));
    h.Data(1, "hi there\r");
    // Reaches 95 s, past the last expectation at 90.
    h.Run(30000);
    const auto& e = sim.Expectations();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_TRUE(e[0].checked && e[0].passed);
    EXPECT_TRUE(e[1].checked && e[1].passed);
    // This one is meant to fail: checked, but not passed.
    EXPECT_TRUE(e[2].checked && !e[2].passed);
    EXPECT_FALSE(sim.AllExpectationsPassed());
    // A whole day of beacons every ten minutes, in simulated time.
    h.Run(24 * 3600 * 1000LL);
    int beacons = 0;
    for (const auto& a : h.Drain(0)) beacons += a.body == "fm N0BBS to MAILS ctl UI^ pid F0";
    // The run ends at 95 + 86400 = 86495 s. Beacons fall at 300 + 600 k seconds, the last at 86100
    // with k = 143, which makes 144 counted from k = 0.
    EXPECT_EQ(beacons, 144);
}

TEST(Scenario, ControlCommandsReportWhatTheyCannotDo) {
    Sim sim;
    Load(sim, "tnc N0AAA\nstation N0XYZ station\n");
    // The cases share one Sim and their order matters: the same connect succeeds once and is then
    // refused because the station already has a link under way.
    struct {
        const char* cmd;
        bool ok;
    } cases[] = {
        {"N0XYZ send hello", false},  // no link yet
        {"N0XYZ disconnect", false},
        {"N0XYZ connect N0?", false},
        {"N0XYZ connect N0AAA", true},
        {"N0XYZ connect N0AAA", false},
        {"N0XYZ sendfile zip A.ZIP", false},
        {"N0XYZ fly", false},
        {"tnc N0AAA garble sideways", false},
        {"tnc N0AAA inject 9 x", false},
        {"tnc N0AAA inject 5 \"fm N0X to N0Y ctl UI^ pid F0\"", true},
        {"received N0NONE", false},
        {"status", true},
        {"ui N0X CQ \"hello\"", true},
    };
    for (auto c : cases) EXPECT_EQ(sim.Execute(c.cmd).ok, c.ok) << c.cmd;
}

}  // namespace
}  // namespace tncsim::test
