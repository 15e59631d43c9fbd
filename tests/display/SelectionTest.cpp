/*
 * Drives the selection functions on small text buffers and compares the resulting text, positions
 * and files. A test fills a TextBuffer, writes the selection fields straight into it and calls the
 * function, which reads the selection from the buffer rather than from arguments. The Copy and
 * Quote helpers supply a guarded output block, so the tests that use them also check the bounds
 * and the terminating NUL. Table tests share one buffer between their cases, so each case sets the
 * selection again first.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "BufferFixture.h"
#include "display/CopyBuffer.h"
#include "display/Selection.h"
#include "support/Fakes.h"

namespace qv {
namespace {

using test::Fill;
using Lines = std::vector<std::string>;

// Stores the positions as given, neither ordered nor limited to the text, so a case can hand over
// a backward selection or one far outside the buffer.
void Select(TextBuffer& b, int aCol, int aLine, int eCol, int eLine) {
    b.anchorColumn = aCol;
    b.anchorLine = aLine;
    b.endColumn = eCol;
    b.endLine = eLine;
    b.selectionActive = 1;
}

// The block is 8 bytes longer than the size passed on, and filled with '#'. If out[size] is still
// '#', the call did not write one byte too far. The returned count excludes the NUL, so out[n]
// must be that NUL.
std::string Copy(TextBuffer& b, bool crlf, size_t size = 4096) {
    std::vector<char> out(size + 8, '#');
    size_t n = CopySelection(b, out.data(), size, crlf);
    EXPECT_EQ(out[n], '\0');
    EXPECT_EQ(out[size], '#') << "wrote beyond the block";
    return std::string(out.data(), n);
}

std::string Quote(TextBuffer& b, std::string_view prefix, int width, bool reflow,
                  size_t size = 4096) {
    std::vector<char> out(size + 8, '#');
    size_t n = QuoteSelection(b, out.data(), size, prefix, width, reflow);
    // Checked before out[n] is read: the count has to leave room for the NUL inside the block.
    EXPECT_LT(n, size);
    EXPECT_EQ(out[n], '\0');
    EXPECT_EQ(out[size], '#') << "wrote beyond the block";
    return std::string(out.data(), n);
}

TEST(Selection, NormAndClamp) {
    TextBuffer b;
    Fill(b, 20, {"first", "", "third line", "last"});
    struct Case {
        const char* name;
        int aCol, aLine, eCol, eLine;
        SelRange norm, clamped;
    };
    const Case cases[] = {
        {"anchor above", 2, 0, 3, 2, {2, 3, 0, 2}, {2, 3, 0, 2}},
        {"anchor below", 3, 2, 2, 0, {2, 3, 0, 2}, {2, 3, 0, 2}},
        {"one line, end left", 4, 2, 1, 2, {1, 4, 2, 2}, {1, 4, 2, 2}},
        {"end beyond last line and text", 0, 0, 50, 30, {0, 50, 0, 30}, {0, 3, 0, 3}},
        {"empty line gives -1", 5, 1, 9, 1, {5, 9, 1, 1}, {-1, -1, 1, 1}},
    };
    for (const Case& c : cases) {
        Select(b, c.aCol, c.aLine, c.eCol, c.eLine);
        SelRange n = NormSelection(b);
        EXPECT_EQ(n.startColumn, c.norm.startColumn) << c.name;
        EXPECT_EQ(n.endColumn, c.norm.endColumn) << c.name;
        EXPECT_EQ(n.startLine, c.norm.startLine) << c.name;
        EXPECT_EQ(n.endLine, c.norm.endLine) << c.name;
        SelRange k = ClampSelection(b);
        EXPECT_EQ(k.startColumn, c.clamped.startColumn) << c.name;
        EXPECT_EQ(k.endColumn, c.clamped.endColumn) << c.name;
        EXPECT_EQ(k.endLine, c.clamped.endLine) << c.name;
        // Unlike the returned range alone, these two checks show that ClampSelection also writes
        // the ordered, limited positions back into the buffer.
        EXPECT_EQ(b.anchorLine, k.startLine) << c.name;
        EXPECT_EQ(b.endColumn, k.endColumn) << c.name;
    }
}

// Line ends go between lines only, so the last selected line has none. Columns are inclusive: 1 to
// 2 of "beta" gives "et", and a copy from column 2 of "alpha" to column 1 of "gamma" starts with
// "pha" and ends with "ga".
TEST(Selection, CopyCutsAndJoins) {
    TextBuffer b;
    Fill(b, 20, {"alpha", "beta", "gamma", "", "delta"});
    struct Case {
        const char* name;
        int aCol, aLine, eCol, eLine;
        bool crlf;
        std::string want;
    };
    const Case cases[] = {
        {"three whole lines CR LF", 0, 0, 4, 2, true, "alpha\r\nbeta\r\ngamma"},
        {"three whole lines LF", 0, 0, 4, 2, false, "alpha\nbeta\ngamma"},
        {"from a column to a column", 2, 0, 1, 2, false, "pha\nbeta\nga"},
        {"inside one line", 1, 1, 2, 1, true, "et"},
        {"empty line contributes nothing", 0, 2, 4, 4, false, "gamma\n\ndelta"},
        {"whole buffer", 0, 0, 80, 20, false, "alpha\nbeta\ngamma\n\ndelta"},
    };
    for (const Case& c : cases) {
        Select(b, c.aCol, c.aLine, c.eCol, c.eLine);
        EXPECT_EQ(Copy(b, c.crlf), c.want) << c.name;
    }
}

TEST(Selection, CopyKeepsWholeLinesThatFitAndConverts) {
    TextBuffer b;
    Fill(b, 20, {"aaaa", "bbbb", "cccc"});
    Select(b, 0, 0, 9, 2);
    EXPECT_EQ(Copy(b, true, 11), "aaaa\r\nbbbb") << "10 bytes and the NUL";
    EXPECT_EQ(Copy(b, true, 10), "aaaa") << "the second line and its CR LF do not fit";
    // A block of one byte has room for the NUL only.
    EXPECT_EQ(Copy(b, true, 1), "");
    // With a code table chosen, the copied bytes pass through codeTable. Only 'b' is remapped
    // here, so the other two lines come out unchanged.
    b.codeNr = 2;
    b.codeTable['b'] = 'B';
    EXPECT_EQ(Copy(b, false), "aaaa\nBBBB\ncccc");
}

TEST(Selection, FullBufferOfLongLinesFitsTheCopyBuffer) {
    TextBuffer b;
    b.lineLen = kLineTextMax;
    ASSERT_EQ(InitBuffer(b, 300), 0);
    const std::string row(kLineTextMax, 'q');
    // A row of exactly lineLen characters opens the next line at once. After 400 rows the ring of
    // 300 therefore holds 299 full lines and an empty cursor line, which gives 299 * (133 + 2) =
    // 40365 bytes with CR LF.
    for (int i = 0; i < 400; ++i) AddCharToBuf(NoView(), 1, b, row, kColRx, false);
    ASSERT_TRUE(InitCopyBuffer(b.capacity));
    {
        // The access object lives in its own scope so that it is gone before FreeCopyBuffer runs.
        CopyBufferAccess block;
        EXPECT_TRUE(block.locked());
        Select(b, 0, 0, kLineTextMax, b.capacity);
        size_t n = CopySelection(b, block.data(), block.size(), true);
        // Every line, the empty cursor line last.
        EXPECT_EQ(n, static_cast<size_t>(b.capacity - 1) * (kLineTextMax + 2));
    }
    FreeCopyBuffer();
}

// Words flow across buffer lines until the next one would pass the width: "> one two three four"
// is exactly 20 characters, its trailing blank not counted, and "eight" after "> five six seven "
// would reach 22. A word too long for any line stays on the current one and runs past the width,
// and the word after it starts a new line.
TEST(Selection, ReflowedQuote) {
    TextBuffer b;
    Fill(b, 20,
         {"one two three four five six seven", "eight", "", "nine ten",
          "averyveryverylongwordthatcannotfit x"});
    Select(b, 0, 0, 99, 4);
    const std::string q = Quote(b, ">", 20, true);
    EXPECT_EQ(q,
              "> one two three four \n"
              "> five six seven \n"
              "> eight \n"  // the blank line ended the paragraph
              "> nine ten averyveryverylongwordthatcannotfit \n"
              "> x \n");
    // Every line starts with the prefix and a blank; no word is split.
    size_t at = 0;
    // Relies on q ending in a line feed: the last find then puts at on q.size(), which ends the
    // loop.
    while (at < q.size()) {
        EXPECT_EQ(q.compare(at, 2, "> "), 0) << at;
        at = q.find('\n', at) + 1;
    }
}

// Each "word " takes 5 bytes after the 2 of the prefix. Seven words use 37 of 120 bytes and leave
// 83, so an eighth is added; that leaves 78, below 80, and the output ends there without a line
// feed.
TEST(Selection, ReflowedQuoteStopsBeforeTheBlockIsFull) {
    TextBuffer b;
    Lines many(15, "word word word word");
    Fill(b, 20, many);
    Select(b, 0, 0, 99, 14);
    // It stops once fewer than LineLen (80) bytes would be left.
    EXPECT_EQ(Quote(b, ">", 70, true, 120), "> word word word word word word word word ");
}

TEST(Selection, FixedWidthQuote) {
    TextBuffer b;
    const std::string longLine(100, 'x');
    // Filled at the widest line length so that the 100 characters stay in one line instead of
    // wrapping at 80.
    Fill(b, 20, {longLine, "short", ""}, kLineTextMax);
    b.lineLen = 80;
    Select(b, 0, 0, 99, 2);
    // Without reflow each buffer line gives one quoted line, even an empty one. With the 4 bytes
    // of "abc " the cut text of 62 + 3 characters makes 69, one below the width.
    const std::string q = Quote(b, "abc", 70, false);
    const std::string cut = std::string(62, 'x') + "...";
    EXPECT_EQ(q, "abc " + cut + "\nabc short\nabc \n");
    EXPECT_EQ(cut.size(), 65u);

    // The block bounds it too: whole quoted lines only.
    Select(b, 0, 0, 99, 1);
    // The first quoted line takes 70 bytes with its line feed. "abc short" and its line feed would
    // need 10 more, which 75 bytes cannot hold, so the line is left out entirely.
    EXPECT_EQ(Quote(b, "abc", 70, false, 75), "abc " + cut + "\n");
}

// With spaces true a word is whatever stands between blanks, so the colon at column 11 belongs to
// it. With false it ends before the colon but keeps the hyphen, giving columns 3 to 10. A click on
// a blank takes the word after it.
TEST(Selection, SelectWord) {
    TextBuffer b;
    Fill(b, 20, {"de DL1ABC-5: hello, world  ", ""});
    struct Case {
        const char* name;
        int column;
        bool spaces;
        std::string word;
        int start, end;
    };
    const Case cases[] = {
        {"spaces: middle of a word", 6, true, "DL1ABC-5:", 3, 11},
        {"spaces: first word", 0, true, "de", 0, 1},
        {"spaces: on the blank before", 2, true, "DL1ABC-5:", 3, 11},
        {"call: stops at the colon", 4, false, "DL1ABC-5", 3, 10},
        {"call: on punctuation", 11, false, "", -1, -1},
        {"call: beyond the line", 90, false, "", -1, -1},
    };
    for (const Case& c : cases) {
        // Cleared for each case, otherwise the selection of the previous case would hide a call
        // that fails to set it or sets it wrongly.
        b.selectionActive = 0;
        b.anchorLine = 0;
        b.anchorColumn = c.column;
        EXPECT_EQ(SelectWord(b, c.spaces), c.word) << c.name;
        if (c.start >= 0) {
            EXPECT_EQ(b.anchorColumn, c.start) << c.name;
            EXPECT_EQ(b.endColumn, c.end) << c.name;
            EXPECT_EQ(b.endLine, 0) << c.name;
            EXPECT_TRUE(SelectionActive(b)) << c.name;
        } else {
            EXPECT_FALSE(SelectionActive(b)) << c.name;
        }
    }
    b.anchorLine = 1;
    b.anchorColumn = 0;
    EXPECT_EQ(SelectWord(b, true), "") << "empty line";
}

TEST(Selection, SelectLinesWidensToWholeLines) {
    TextBuffer b;
    Fill(b, 20, {"alpha", "beta", "gamma"});
    // A backward selection with partial first and last lines; left as it is, it would copy "ha",
    // "beta" and "gam".
    Select(b, 2, 2, 3, 0);
    SelectLines(b);
    EXPECT_EQ(Copy(b, false), "alpha\nbeta\ngamma");
}

// In the file the last line gets a line end too, unlike in the copied text.
TEST(Selection, WriteSelectionLineEndsAndFailure) {
    test::FakeEnv env;
    test::TempDir dir;
    TextBuffer b;
    Fill(b, 20, {"alpha", "beta"});
    Select(b, 0, 0, 9, 1);
    ASSERT_TRUE(WriteSelection(b, dir.File("crlf.txt"), true));
    EXPECT_EQ(test::ReadFile(dir.File("crlf.txt")), "alpha\r\nbeta\r\n");
    // A text file: LF line ends become CR LF too, and CR LF is not doubled.
    ASSERT_TRUE(WriteSelection(b, dir.File("lf.txt"), false));
    EXPECT_EQ(test::ReadFile(dir.File("lf.txt")), "alpha\r\nbeta\r\n");

    EXPECT_FALSE(WriteSelection(b, dir.File("missing/dir.txt"), true));
    // A count of one also shows that the two successful writes raised no message, and it must hold
    // before calls[0] is read.
    ASSERT_EQ(env.ui.calls.size(), 1u);
    EXPECT_EQ(env.ui.calls[0].caption, dir.File("missing/dir.txt"));
    EXPECT_EQ(env.ui.calls[0].icon, UiIcon::Error);
}

}  // namespace
}  // namespace qv
