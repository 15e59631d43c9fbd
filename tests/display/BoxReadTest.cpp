/*
 * Checks the way from lines of a mailbox listing to the commands that read, erase or transfer the
 * listed messages. MatchListLine compares a single line with a pattern, and BuildReadCommand runs
 * over a buffer's selection, groups the numbers it finds and appends them to a list string. That
 * string is a template holding marker bytes, which ExpandReadTemplate and ExpandForMode later turn
 * into finished commands, so one list serves several modes. Building also recolours the lines it
 * took to kColReadMsg, and the two clearing functions undo that colour.
 */
#include <gtest/gtest.h>

#include "BufferFixture.h"
#include "display/BoxRead.h"
#include "display/Selection.h"
#include "support/Fakes.h"

namespace qv {
namespace {

using test::Fill;
using Lines = std::vector<std::string>;

// Number in columns 0-3, board in 5-12; "> " lines take the board from the
// header above; "P" lines are personal mail without a board.
BoxTemplates Templates() {
    // The order counts: "   8 > second" is 13 characters long and would fit the third pattern as
    // well, with "> second" in the board columns. The ">" pattern has to win for the board to come
    // from the header.
    BoxTemplates t;
    t.pattern[0] = "NNNN_>_";
    t.pattern[1] = "cccc_P_";
    t.pattern[2] = "NNNN_RRRRRRRR";
    t.patternCount = 3;
    t.prefix[0] = "Board:";
    t.prefixCount = 1;
    return t;
}

// Marker bytes of the template. A9 stands where the command word goes, A8 stands before a board
// that repeats the one of the group before, and AA stands where a transfer puts its target.
const std::string kA9 = "\xA9", kA8 = "\xA8", kAA = "\xAA";

// Selects every line of the buffer and builds onto `list`.
bool Build(TextBuffer& b, std::string& list, int& counter, int boxReadLen = 40,
           size_t limit = kReadListMax) {
    // The selection runs from the first character to column 200 of the last line. That lies beyond
    // the 80 columns Fill sets up, so the last line is covered whatever its length.
    b.anchorLine = 0;
    b.anchorColumn = 0;
    b.endLine = b.lastLine;
    b.endColumn = 200;
    return BuildReadCommand(list, b, limit, counter, Templates(), boxReadLen);
}

// Pattern and line are compared column by column. For "1.2. A.B" with "NNNN_RRR", columns 0-3 give
// "12", column 4 must be blank and columns 5-7 give "AB". A match does not promise a number: "ALL
// " fits "RRR__" and leaves it empty, so a caller has to look at both.
TEST(BoxRead, MatchListLine) {
    struct Case {
        const char* name;
        std::string line, pattern;
        bool matched;
        std::string number, board;
    };
    const Case cases[] = {
        {"number and board", "  12 ALL      x", "NNNN_RRRRRRRR", true, "12", "ALL"},
        {"dots and blanks skipped", "1.2. A.B", "NNNN_RRR", true, "12", "AB"},
        {"letter in a number", "  1X ALL", "NNNN_RRR", false, "", ""},
        {"no blank where _", "  12xALL", "NNNN_RRR", false, "", ""},
        {"literal compared in upper case", "#12 x", "#NN_*", true, "12", ""},
        {"literal mismatch", "+12 x", "#NN_*", false, "", ""},
        {"lower-case pattern letters", "12 ab", "nn_rr", true, "12", "ab"},
        {"line shorter than the pattern", "12", "NNN", false, "", ""},
        {"number stops at 12 digits", "1234567890123456", "NNNNNNNNNNNNNNNN", true, "123456789012",
         ""},
        {"matched without a number", "ALL  ", "RRR__", true, "", "ALL"},
    };
    for (const Case& c : cases) {
        ListMatch m = MatchListLine(c.line, c.pattern);
        EXPECT_EQ(m.matched, c.matched) << c.name;
        // After a failed match only the flag counts; what number and board then hold is not laid
        // down here.
        if (!c.matched) continue;
        EXPECT_EQ(m.number, c.number) << c.name;
        EXPECT_EQ(m.board, c.board) << c.name;
    }
    // The "cccc_P_" form sets noBoard, which tells a personal line from one whose board has to
    // come from the header above.
    EXPECT_TRUE(MatchListLine("   3 P x", "cccc_P_").noBoard);
}

// Consecutive numbers on one board join into a range, and a gap or a change of board starts a new
// group. Groups are joined by "; " until the line has reached BoxReadLen, then by a carriage
// return. With 10, "R AMSAT 12" already has ten characters, so the next group goes on a new line,
// yet its board still counts as repeated.
TEST(BoxRead, GroupsRangesAndExpansion) {
    struct Case {
        const char* name;
        Lines lines;
        int boxReadLen;
        // The template as built, marker bytes included.
        std::string list;
        std::string read;      // BoxCmdRead "R", repeated boards dropped
        std::string transfer;  // "TR", target DB0XYZ
    };
    // In the header case "Board:  :RIG:xx" yields RIG: blanks and colons before the name are
    // skipped and the next colon ends it. The personal lines ignore the TECH header above them.
    const Case cases[] = {
        {"12-14 on one board",
         {"  12 ALL      a", "  13 ALL      b", "  14 ALL      c"},
         40,
         kA9 + " ALL 12-14" + kAA,
         "R ALL 12-14",
         "TR ALL 12-14 DB0XYZ"},
        {"12 and 14: two groups, board once",
         {"  12 ALL      a", "  14 ALL      c"},
         40,
         kA9 + " ALL 12" + kAA + "; " + kA9 + " " + kA8 + "ALL 14" + kAA,
         "R ALL 12; R 14",
         "TR ALL 12 DB0XYZ; TR ALL 14 DB0XYZ"},
        {"BoxReadLen 10 starts a new line",
         {"  12 AMSAT    a", "  14 AMSAT    b", "  16 TECH     c"},
         10,
         kA9 + " AMSAT 12" + kAA + "\r" + kA9 + " " + kA8 + "AMSAT 14" + kAA + "\r" + kA9 +
             " TECH 16" + kAA,
         "R AMSAT 12\rR 14\rR TECH 16",
         "TR AMSAT 12 DB0XYZ\rTR AMSAT 14 DB0XYZ\rTR TECH 16 DB0XYZ"},
        {"board from the header above",
         {"Board: TECH", "   7 > first", "   8 > second", "Board:  :RIG:xx", "   9 > third"},
         40,
         kA9 + " TECH 7-8" + kAA + "; " + kA9 + " RIG 9" + kAA,
         "R TECH 7-8; R RIG 9",
         "TR TECH 7-8 DB0XYZ; TR RIG 9 DB0XYZ"},
        {"personal lines carry no board",
         {"Board: TECH", "   3 P hello", "   4 P again", "   6 P later"},
         40,
         kA9 + " 3-4" + kAA + "; " + kA9 + " 6" + kAA,
         "R 3-4; R 6",
         "TR 3-4 DB0XYZ; TR 6 DB0XYZ"},
        {"a range ends at a board change",
         {"  12 ALL      a", "  13 ALL      b", "  14 TECH     c", "  15 TECH     d"},
         40,
         kA9 + " ALL 12-13" + kAA + "; " + kA9 + " TECH 14-15" + kAA,
         "R ALL 12-13; R TECH 14-15",
         "TR ALL 12-13 DB0XYZ; TR TECH 14-15 DB0XYZ"},
    };
    for (const Case& c : cases) {
        TextBuffer b;
        Fill(b, 50, c.lines);
        std::string list;
        // A leftover value from an earlier use; it must not influence the list.
        int counter = 99;
        EXPECT_TRUE(Build(b, list, counter, c.boxReadLen)) << c.name;
        EXPECT_EQ(list, c.list) << c.name;
        EXPECT_EQ(ExpandReadTemplate(list, "R", "", true), c.read) << c.name;
        // Default commands give the word TR. A transfer writes the board in every group, even
        // behind an A8 marker, and puts the target where each AA stands.
        EXPECT_EQ(ExpandForMode(list, BoxReadMode::Transfer, {}, "DB0XYZ"), c.transfer) << c.name;
    }
}

// One template gives three different commands, each with its own word from cmds. The target "x"
// appears in none of them, because only a transfer fills in the AA marker.
TEST(BoxRead, ModesPickTheirCommands) {
    const std::string list = kA9 + " ALL 12" + kAA + "; " + kA9 + " " + kA8 + "ALL 14" + kAA;
    BoxCommands cmds{"READ", "KILL", "LIST", "SEND"};
    EXPECT_EQ(ExpandForMode(list, BoxReadMode::Read, cmds, "x"), "READ ALL 12; READ 14");
    EXPECT_EQ(ExpandForMode(list, BoxReadMode::Erase, cmds, "x"), "KILL ALL 12; KILL 14");
    EXPECT_EQ(ExpandForMode(list, BoxReadMode::Header, cmds, "x"), "LIST ALL 12; LIST 14");
    // With the last argument false the board behind A8 is written out, giving "R ALL 14" instead
    // of "R 14".
    EXPECT_EQ(ExpandReadTemplate(list, "R", "", false), "R ALL 12; R ALL 14");
}

TEST(BoxRead, MarksOnlyTheLinesTakenAndClearsThem) {
    TextBuffer b;
    Fill(b, 50, {"  12 ALL      a", "no list line here", "  13 ALL      b", "prompt>"});
    std::string list;
    int counter = 0;
    ASSERT_TRUE(Build(b, list, counter));
    LineColours c;
    const int want[] = {kColReadMsg, kColRx, kColReadMsg, kColRx};
    for (int line = 0; line < 4; ++line) {
        ASSERT_TRUE(GetLineColours(b, line, c));
        EXPECT_EQ(c.colour1, want[line]) << line;
    }
    EXPECT_EQ(ExpandReadTemplate(list, "R", "", true), "R ALL 12-13")
        << "other lines between list lines do not break a range";
}

// Without a single list line the call returns false, leaves the list empty and the colours as they
// were, and sets the counter to 0 whatever it held before.
TEST(BoxRead, NothingRecognised) {
    TextBuffer b;
    Fill(b, 50, {"Hello there", "prompt>"});
    std::string list;
    int counter = 5;
    EXPECT_FALSE(Build(b, list, counter));
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(counter, 0);
    LineColours c;
    ASSERT_TRUE(GetLineColours(b, 0, c));
    EXPECT_EQ(c.colour1, kColRx);
}

TEST(BoxRead, AppendsToAListAndStopsNearTheLimit) {
    TextBuffer b;
    Fill(b, 50, {"  12 ALL      a"});
    std::string list;
    int counter = 0;
    ASSERT_TRUE(Build(b, list, counter));
    TextBuffer c;
    Fill(c, 50, {"  20 ALL      a"});
    ASSERT_TRUE(Build(c, list, counter));
    // Repeated boards are dropped here, yet ALL appears twice: the last board is not carried from
    // one build to the next, so the first group of a build names its own.
    EXPECT_EQ(ExpandReadTemplate(list, "R", "", true), "R ALL 12; R ALL 20");

    TextBuffer d;
    Fill(d, 50, {"  12 ALL      a", "  14 ALL      b", "  16 ALL      c"});
    std::string small;
    // The group for 12 takes nine bytes with its two markers, one more than the eight left above
    // the reserve. Messages 14 and 16 are therefore left out, but the call still succeeds because
    // something was taken.
    ASSERT_TRUE(Build(d, small, counter, 40, kReadListReserve + 8));
    EXPECT_EQ(small, kA9 + " ALL 12" + kAA);
    LineColours lc;
    ASSERT_TRUE(GetLineColours(d, 1, lc));
    EXPECT_EQ(lc.colour1, kColRx) << "lines not taken stay unmarked";
}

TEST(BoxRead, ClearReadMarks) {
    TextBuffer b;
    Fill(b, 50, {"a", "b", "c", "d"});
    // Second colour and switch column are set to 1 so that clearing them shows as well.
    for (int line : {0, 2, 3}) SetLineColours(b, line, kColReadMsg, 1, 1);
    SetLineColours(b, 1, kColTx, 0, 0);
    b.anchorLine = 2;
    b.endLine = 2;
    b.anchorColumn = b.endColumn = 0;
    ClearSelectedReadMarks(b);
    LineColours c;
    GetLineColours(b, 2, c);
    EXPECT_EQ(c.colour1, 0);
    GetLineColours(b, 0, c);
    EXPECT_EQ(c.colour1, kColReadMsg) << "outside the selection";
    ClearReadMarks(b);
    for (int line : {0, 3}) {
        GetLineColours(b, line, c);
        EXPECT_EQ(c.colour1, 0);
        EXPECT_EQ(c.colour2, 0);
        EXPECT_EQ(c.switchColumn, 0);
    }
    GetLineColours(b, 1, c);
    EXPECT_EQ(c.colour1, kColTx);
}

TEST(BoxTemplatesFile, ReadsPatternsAndPrefixes) {
    test::TempDir dir;
    // The "#" line, the two-character line and the empty line yield no pattern, and "$" introduces
    // a board prefix, stored without the "$".
    std::string file = "# comment line\r\n$Board:\r\nab\r\n\r\n";
    file += "NNNN_" + std::string(80, 'R') + "\r\n";
    // With the long line before them these make 25 patterns, more than the table holds. The
    // surplus is dropped, and so is the prefix that follows them.
    for (int i = 0; i < 24; ++i) file += "NNN_" + std::to_string(i) + "*\n";
    file += "$Late:\n";
    test::WriteFile(dir.File("QVLK.BOX"), file);
    BoxTemplates t;
    ASSERT_TRUE(ReadBoxTemplates(dir.File("QVLK.BOX"), t));
    EXPECT_EQ(t.prefixCount, 1);
    EXPECT_EQ(t.prefix[0], "Board:");
    EXPECT_EQ(t.patternCount, kBoxPatternMax);
    // The line has 85 characters and is cut to the limit instead of being refused. It takes index
    // 0, which is why NNN_0* is found at index 1.
    EXPECT_EQ(t.pattern[0].size(), kBoxLineMax);
    EXPECT_EQ(t.pattern[1], "NNN_0*");
    EXPECT_EQ(t.pattern[18], "NNN_17*");
    EXPECT_FALSE(ReadBoxTemplates(dir.File("QVLK.NONE"), t));
    // A failed read also empties the table, so patterns of an earlier file do not stay in use.
    EXPECT_EQ(t.patternCount, 0);
}

}  // namespace
}  // namespace qv
