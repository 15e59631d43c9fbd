#include <gtest/gtest.h>

#include "TrackingFixture.h"
#include "tracking/NodeLine.h"

namespace qv::test {
namespace {

class NodeLineTest : public TrackingTest {
  protected:
    void SetUp() override {
        TrackingTest::SetUp();
        SetTime(1, 2, 1997, 10, 11, 12);
    }
};

struct NodeCase {
    const char* line;
    const char* status;  // nullptr: nothing changes
    const char* call;
};

TEST_F(NodeLineTest, FixedAndConfigurableForms) {
    const NodeCase cases[] = {
        {"*** connected to N0CALL", "(1) VIACONNECTED to N0CALL - 01.02.97 10:11:12", "N0CALL"},
        {"*** Connected to N0CALL-7\r", "(1) VIACONNECTED to N0CALL-7 - 01.02.97 10:11:12",
         "N0CALL-7"},
        {"*** reconnected to N0NODE", "(1) RECONNECTED to N0NODE - 01.02.97 10:11:12", "N0NODE"},
        // At most 13 characters behind the pattern.
        {"*** connected to ABCDEFGHIJKLMNOP",
         "(1) VIACONNECTED to ABCDEFGHIJKLM - 01.02.97 10:11:12", "ABCDEFGHIJKLM"},
        // Too short, or not at the start of the line.
        {"*** connected to", nullptr, nullptr},
        {"*** connected to X", nullptr, nullptr},
        {"xx *** connected to N0CALL", nullptr, nullptr},
        {"*** linked to N0NODE, ok", nullptr, nullptr},
        // A node prompt: NODE:OWN> connected to CALL.
        {"N0NODE:N0AAA> Connected to N0CALL", "(1) VIACONNECTED to N0CALL - 01.02.97 10:11:12",
         "N0CALL"},
        {"N0NODE:N0AAA> Reconnected to N0NODE", "(1) RECONNECTED to N0NODE - 01.02.97 10:11:12",
         "N0NODE"},
        // The word is cut at its blank; the part behind its last colon is kept.
        {"N0NODE:N0AAA> connected to DB0XY:N0CALL via x",
         "(1) VIACONNECTED to N0CALL - 01.02.97 10:11:12", "N0CALL"},
        // Two colons within the first 20 characters: no prompt.
        {"N0:NODE:N0AAA> connected to N0CALL", nullptr, nullptr},
        // ">" right behind ":".
        {"N0NODE:> connected to N0CALL", nullptr, nullptr},
        // ":" at the very start.
        {":N0NODE N0> connected to N0CALL", nullptr, nullptr},
        // Control bytes end the call.
        {"*** connected to N0C\x01LL", "(1) VIACONNECTED to N0C - 01.02.97 10:11:12", "N0C"},
    };
    for (const NodeCase& c : cases) {
        ResetChannelTable(5);
        bool hit = InspectNodeLine(1, c.line);
        EXPECT_EQ(hit, c.status != nullptr) << c.line;
        if (c.status) {
            EXPECT_EQ(Slot(1).statusText, c.status) << c.line;
            EXPECT_EQ(Slot(1).call, c.call) << c.line;
            EXPECT_EQ(Slot(1).statusChanged, 1) << c.line;
        } else {
            EXPECT_EQ(Slot(1).statusText, "(1) UNKNOWN") << c.line;
            EXPECT_EQ(Slot(1).statusChanged, 0) << c.line;
        }
    }
}

TEST_F(NodeLineTest, NothingWhileTheLinkIsPassive) {
    Slot(2).connectOrigin = kOriginPassive;
    EXPECT_FALSE(InspectNodeLine(2, "*** connected to N0CALL"));
    EXPECT_FALSE(InspectNodeLine(2, "N0NODE:N0AAA> connected to N0CALL"));
    EXPECT_EQ(Slot(2).statusChanged, 0);
    EXPECT_FALSE(InspectNodeLine(0, "*** connected to N0CALL"));  // monitor: never
}

TEST_F(NodeLineTest, ParserSettings) {
    const std::string line = "some text> connected to N0NODE:N0CALL";
    // Row 20: no colon in the first 20 characters.
    EXPECT_FALSE(InspectNodeLine(1, line));
    // Row 0 parses any line holding the pattern.
    Cfg().ParseTnnViaRow = 0;
    EXPECT_TRUE(InspectNodeLine(1, line));
    EXPECT_EQ(Slot(1).call, "N0CALL");
    Cfg().ParseTnnUse1st = 1;
    EXPECT_TRUE(InspectNodeLine(1, line));
    EXPECT_EQ(Slot(1).call, "N0NODE");
    Cfg().ParseTnnViaCon = 0;
    Slot(1).statusChanged = 0;
    EXPECT_FALSE(InspectNodeLine(1, line));
    EXPECT_EQ(Slot(1).statusChanged, 0);
}

TEST(NodePrompt, Shape) {
    const std::tuple<const char*, int, bool> cases[] = {
        {"N0NODE:N0AAA> connected", 20, true},
        {"N0NODE:N0AAA> x", 0, true},
        {"anything", 0, true},
        {"N0NODE N0AAA> connected", 20, false},
        {"A:B>C", 20, true},
        {"A:>BC", 20, false},
        {"A:B>C>D", 20, false},
        {"N0NODE:N0AAAAAAAAAAAAAA> c", 20, false},
    };
    for (auto [line, row, ok] : cases) EXPECT_EQ(LooksLikeNodePrompt(line, row), ok) << line;
}

}  // namespace
}  // namespace qv::test
