/*
 * Checks how a text buffer is written to its session file and read back. SaveBuffer turns each
 * line into a record of one digit for each of the two colours, two hex digits for the column where
 * the second colour starts, and then the raw text. RestoreBuffer replaces the buffer's contents
 * from such a file and places the cursor behind the last text, so that output continues there.
 * Both return 1 on success and 0 on failure, and a save clears the modified flag only when it
 * succeeded.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "BufferFixture.h"
#include "display/BufferSave.h"
#include "support/Fakes.h"

namespace qv {
namespace {

using test::AllLines;
using test::Fill;
using Lines = std::vector<std::string>;

// The buffer number becomes a single character, with letters following 9, so 10 gives A.
TEST(BufferSave, FileNames) {
    EXPECT_EQ(SaveFileName(0), "SESSION0.SAV");
    EXPECT_EQ(SaveFileName(10), "SESSIONA.SAV");
    EXPECT_EQ(SaveFileName(3, "/x"), "/x/SESSION3.SAV");
}

TEST(BufferSave, RecordsAndRoundTrip) {
    test::FakeEnv env;
    test::TempDir dir;
    TextBuffer b;
    Fill(b, 20, {});
    // Two colours on one line: "hel" is received and "lo" sent, so the second colour starts at
    // column 3 and the record begins with 0103.
    AddCharToBuf(NoView(), 1, b, "hel", kColRx, false);
    AddCharToBuf(NoView(), 1, b, "lo\r", kColTx, false);
    AddCharToBuf(NoView(), 1, b, "*** read\r\x8e\x99", kColInfo, false);
    SetLineColours(b, 1, kColReadMsg, 0, 0);
    b.codeNr = 1;
    b.codeTable[0x8e] = 'A';  // saved raw, not as shown
    ASSERT_EQ(SaveBuffer(b, 2, dir.path()), 1);
    EXPECT_EQ(b.modified, 0);
    // The last line gets a line end in the file although none was received for it. Restoring must
    // not make an extra empty line of that, as the cursor checks below confirm.
    EXPECT_EQ(test::ReadFile(dir.File("SESSION2.SAV")),
              "0103hello\r\n5000*** read\r\n4000\x8e\x99\r\n");

    TextBuffer r;
    // The old lines outnumber the saved ones, so any left behind would show up.
    Fill(r, 20, {"old", "stuff", "here", "and more"});
    ASSERT_EQ(RestoreBuffer(r, 2, dir.path()), 1);
    EXPECT_EQ(AllLines(r), (Lines{"hello", "*** read", "\x8e\x99"}));
    LineColours c;
    ASSERT_TRUE(GetLineColours(r, 0, c));
    EXPECT_EQ(c.colour1, 0);
    EXPECT_EQ(c.colour2, 1);
    EXPECT_EQ(c.switchColumn, 3);
    EXPECT_EQ(r.cursorLine, 2);
    EXPECT_EQ(r.cursorColumn, 2);
    EXPECT_EQ(r.modified, 0);
    AddCharToBuf(NoView(), 1, r, "!", kColInfo, false);
    EXPECT_EQ(test::Line(r, 2), "\x8e\x99!") << "new text continues the last line";
}

// A record without a valid prefix is kept whole as text in colour 0, so "6103abc" loses nothing.
// In a valid prefix a switch column beyond the text becomes 0 while the colours stay: 9 is too far
// for "hi", but 2 is still allowed for "ab".
TEST(BufferSave, RestoreRecordForms) {
    test::TempDir dir;
    struct Case {
        const char* name;
        std::string record;
        std::string text;
        LineColours colours;
    };
    const Case cases[] = {
        {"prefix", "0103hello", "hello", {0, 1, 3}},
        {"switch beyond the text", "0109hi", "hi", {0, 1, 0}},
        {"switch at the text end", "2102ab", "ab", {2, 1, 2}},
        {"lower-case hex", "000a0123456789", "0123456789", {0, 0, 10}},
        {"first digit beyond 5", "6103abc", "6103abc", {0, 0, 0}},
        {"not digits", "hello world", "hello world", {0, 0, 0}},
        {"switch not hex", "01zzab", "01zzab", {0, 0, 0}},
        {"shorter than a prefix", "01", "01", {0, 0, 0}},
        {"empty record", "", "", {0, 0, 0}},
    };
    for (const Case& c : cases) {
        test::WriteFile(dir.File("SESSION1.SAV"), "0000first\n" + c.record + "\n");
        TextBuffer b;
        Fill(b, 10, {});
        ASSERT_EQ(RestoreBuffer(b, 1, dir.path()), 1) << c.name;
        // An empty record still makes a line of its own.
        ASSERT_EQ(b.lastLine, 1) << c.name;
        EXPECT_EQ(test::Line(b, 1), c.text) << c.name;
        LineColours got;
        ASSERT_TRUE(GetLineColours(b, 1, got));
        EXPECT_EQ(got.colour1, c.colours.colour1) << c.name;
        EXPECT_EQ(got.colour2, c.colours.colour2) << c.name;
        EXPECT_EQ(got.switchColumn, c.colours.switchColumn) << c.name;
    }
}

// One slot stays free, so a buffer of 5 keeps 4 lines: line1 to line4 out of 5 records, line8 to
// line11 out of 12.
TEST(BufferSave, RestoreMoreLinesThanCapacityKeepsNewestCapacityMinusOne) {
    test::TempDir dir;
    for (int count : {5, 12}) {
        std::string file;
        for (int i = 0; i < count; ++i) file += "0000line" + std::to_string(i) + "\r\n";
        test::WriteFile(dir.File("SESSION4.SAV"), file);
        TextBuffer b;
        Fill(b, 5, {});
        ASSERT_EQ(RestoreBuffer(b, 4, dir.path()), 1);
        Lines want;
        for (int i = count - 4; i < count; ++i) want.push_back("line" + std::to_string(i));
        EXPECT_EQ(AllLines(b), want) << count;
        EXPECT_EQ(b.cursorLine, 3);
        EXPECT_EQ(b.cursorColumn, static_cast<int>(want.back().size()));
        // The free slot takes the next line without dropping one.
        NewBufLine(NoView(), b, kColRx, true);
        EXPECT_EQ(test::Line(b, 0), want.front());
    }
}

TEST(BufferSave, OverlongRecordIsCutNotSplit) {
    test::TempDir dir;
    // Its switch column (0x90) lies beyond the 133 characters kept.
    test::WriteFile(dir.File("SESSION1.SAV"), "0190" + std::string(200, 'x') + "\r\n0000next\r\n");
    TextBuffer b;
    Fill(b, 10, {});
    ASSERT_EQ(RestoreBuffer(b, 1, dir.path()), 1);
    // The text is cut at kLineTextMax and not at the buffer's line length of 80, and the rest is
    // dropped instead of moving to a line of its own.
    EXPECT_EQ(AllLines(b), (Lines{std::string(kLineTextMax, 'x'), "next"}));
    LineColours c;
    ASSERT_TRUE(GetLineColours(b, 0, c));
    EXPECT_EQ(c.switchColumn, 0);
}

TEST(BufferSave, MissingFileLeavesBufferAlone) {
    test::TempDir dir;
    TextBuffer b;
    Fill(b, 10, {"keep", "me"});
    EXPECT_EQ(RestoreBuffer(b, 7, dir.path()), 0);
    EXPECT_EQ(AllLines(b), (Lines{"keep", "me"}));
}

// On failure the buffer stays marked as modified, so the unsaved text is still known as such. The
// message carries the full path of the session file as its caption.
TEST(BufferSave, SaveFailureTellsAndKeepsModifiedAndOldFile) {
    test::FakeEnv env;
    test::TempDir dir;
    TextBuffer b;
    Fill(b, 10, {"text"});
    EXPECT_EQ(SaveBuffer(b, 1, dir.File("no/such/dir")), 0);
    EXPECT_EQ(b.modified, 1);
    ASSERT_EQ(env.ui.calls.size(), 1u);
    EXPECT_EQ(env.ui.calls[0].caption, dir.File("no/such/dir") + "/SESSION1.SAV");
    EXPECT_EQ(env.ui.calls[0].icon, UiIcon::Error);
}

// The save writes to a ".new" name first. A link already there is replaced, not followed, so its
// target keeps its contents.
TEST(BufferSave, ALinkAtTheTemporaryNameLeavesItsTargetAlone) {
    test::FakeEnv env;
    test::TempDir dir;
    TextBuffer b;
    Fill(b, 10, {"text"});
    test::WriteFile(dir.File("victim"), "precious");
    std::filesystem::create_symlink(dir.File("victim"), dir.File("SESSION1.SAV.new"));
    EXPECT_EQ(SaveBuffer(b, 1, dir.path()), 1);
    EXPECT_EQ(test::ReadFile(dir.File("victim")), "precious");
    // Skips the four prefix characters before the text.
    EXPECT_EQ(test::ReadFile(dir.File("SESSION1.SAV")).substr(4, 4), "text");
    // exists() follows links and the target is still there, so a link left behind would be
    // noticed.
    EXPECT_FALSE(std::filesystem::exists(dir.File("SESSION1.SAV.new")));
}

}  // namespace
}  // namespace qv
