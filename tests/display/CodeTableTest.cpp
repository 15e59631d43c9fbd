/*
 * Checks the character conversion tables and the font size arithmetic. LoadCodeTable reads one
 * table: a "#" line with its name, then pairs given as two characters or two hex values;
 * characters without a pair map to themselves. LoadCodeTables reads the numbered files of a
 * directory and has to run before UseCodeTable, which picks a table for a buffer by number. The
 * conversion changes what is read out of the buffer, not the text stored in it.
 */
#include <gtest/gtest.h>

#include "BufferFixture.h"
#include "display/CodeTable.h"
#include "display/FontSteps.h"
#include "support/Fakes.h"

namespace qv {
namespace {

// A bad line costs only itself: it is reported and skipped, the pairs around it count and the load
// succeeds. "A B" maps by character, "8E 41" by hex value.
TEST(CodeTable, LoadsBothLineFormsAndReportsBadLines) {
    test::FakeEnv env;
    test::TempDir dir;
    test::WriteFile(dir.File("QVLK.CV1"),
                    "#Umlaute\r\n"
                    "A B\r\n"
                    "8E 41\r\n"
                    "x\r\n"         // one character: wrong
                    "99 4F rest\n"  // trailing text after the value is fine
                    "8E 1FF\n"      // beyond a byte: wrong
                    "zz 41\n");     // not hex: wrong
    CodeTable t;
    ASSERT_TRUE(LoadCodeTable(t, dir.File("QVLK.CV1")));
    EXPECT_EQ(t.loaded, 1);
    EXPECT_EQ(t.name, "Umlaute");
    EXPECT_EQ(t.map['A'], 'B');
    EXPECT_EQ(t.map[0x8E], 0x41);
    EXPECT_EQ(t.map[0x99], 0x4F);
    EXPECT_EQ(t.map['C'], 'C');
    ASSERT_EQ(env.ui.calls.size(), 3u);
    for (const auto& c : env.ui.calls) EXPECT_EQ(c.caption, dir.File("QVLK.CV1"));
}

TEST(CodeTable, WrongFirstLineOrMissingFileLeavesItNotLoaded) {
    test::FakeEnv env;
    test::TempDir dir;
    test::WriteFile(dir.File("QVLK.CV2"), "Name without hash\nA B\n");
    CodeTable t;
    // A leftover entry, to show that a failed load resets the map and does not merely leave it
    // alone.
    t.map['A'] = 'Z';
    EXPECT_FALSE(LoadCodeTable(t, dir.File("QVLK.CV2")));
    EXPECT_EQ(t.loaded, 0);
    EXPECT_EQ(t.map['A'], 'A') << "identity when not loaded";
    EXPECT_FALSE(LoadCodeTable(t, dir.File("QVLK.CV3")));
    // Loaded singly, a missing file is reported just like a wrong first line; only the start-up
    // load passes over it.
    EXPECT_EQ(env.ui.calls.size(), 2u);
}

TEST(CodeTable, ManyBadLinesAreReportedAFewTimesOnly) {
    test::FakeEnv env;
    test::TempDir dir;
    std::string file = "#junk\n";
    for (int i = 0; i < 500; ++i) file += "?\n";
    test::WriteFile(dir.File("QVLK.CV1"), file);
    CodeTable t;
    EXPECT_TRUE(LoadCodeTable(t, dir.File("QVLK.CV1")));
    // The number of boxes is capped, so a file of the wrong kind does not bring up 500 of them.
    EXPECT_EQ(env.ui.calls.size(), static_cast<size_t>(kCodeTableBadLineBoxes));
}

TEST(CodeTable, StartUpLoadAndUseInABuffer) {
    test::FakeEnv env;
    test::TempDir dir;
    test::WriteFile(dir.File("QVLK.CV1"), "#Good\na b\n");
    test::WriteFile(dir.File("QVLK.CV2"), "Bad\na c\n");
    LoadCodeTables(dir.path());
    EXPECT_EQ(env.ui.calls.size(), 1u) << "only the bad first line; a missing table is quiet";

    TextBuffer b;
    test::Fill(b, 10, {"abc"});
    UseCodeTable(b, 1);
    EXPECT_EQ(b.codeNr, 1);
    EXPECT_EQ(b.codeTableName, "Good");
    // Only "a" has an entry, hence "bbc". Choosing table 2 next shows "abc" again, because the
    // stored text was not altered.
    EXPECT_EQ(test::Line(b, 0), "bbc");
    UseCodeTable(b, 2);
    EXPECT_EQ(test::Line(b, 0), "abc") << "a table not loaded shows the text unconverted";
    UseCodeTable(b, 3);
    EXPECT_EQ(test::Line(b, 0), "abc");
    UseCodeTable(b, 0);
    EXPECT_EQ(b.codeNr, 0);
    // Number 0 means no conversion and has a name of its own.
    EXPECT_EQ(b.codeTableName, "Def");
}

// System VIO moves along a fixed row of sizes, from 6 to 10 for instance, and a size outside the
// row such as 8 goes to the nearest one in the wanted direction. Other fonts move by one point
// between 2 and 48. Text without a leading number comes back unchanged.
TEST(FontSteps, StepFont) {
    struct Case {
        const char* font;
        bool larger;
        const char* want;
    };
    const Case cases[] = {
        {"6.System VIO", true, "10.System VIO"},
        {"18.System VIO", true, "18.System VIO"},
        {"2.System VIO", false, "2.System VIO"},
        {"10.System VIO", false, "6.System VIO"},
        {"8.System VIO", true, "10.System VIO"},
        {"8.System VIO", false, "6.System VIO"},
        {"47.Courier", true, "48.Courier"},
        {"48.Courier", true, "48.Courier"},
        {"2.Courier", false, "2.Courier"},
        {"12.Helv", false, "11.Helv"},
        {"Courier", true, "Courier"},
        {"x.Courier", false, "x.Courier"},
    };
    for (const Case& c : cases) EXPECT_EQ(StepFont(c.font, c.larger), c.want) << c.font;
    EXPECT_EQ(FormatFontText(10, std::string(60, 'f')).size(), kFontTextMax);
}

// The size is given in tenths of a point and rounded down to the table index, and the entry found
// is subtracted from the height: 75 gives index 7 and 12 - 2 = 10. Index 13 would give 12 - 30,
// which is raised to 1.
TEST(FontSteps, LineHeightCorrection) {
    std::array<int16_t, kLineHeightTableSize> table{};
    table[2] = 1;
    table[7] = 2;
    table[13] = 30;
    EXPECT_EQ(CorrectLineHeight(12, 20, table), 11);
    EXPECT_EQ(CorrectLineHeight(12, 75, table), 10) << "7.5 points is size 7";
    EXPECT_EQ(CorrectLineHeight(12, 140, table), 12) << "beyond the table";
    EXPECT_EQ(CorrectLineHeight(12, 130, table), 1) << "never below one pixel";
}

}  // namespace
}  // namespace qv
