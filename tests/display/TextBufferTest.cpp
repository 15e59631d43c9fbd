/*
 * Feeds text into the ring of lines and checks what is stored, what is drawn and how the view
 * moves. AddCharToBuf splits a chunk into lines, rotates the ring when it is full and, if asked to
 * draw, reports to a view; FeedRun adds the decision whether to follow the output. Line numbers
 * are logical: 0 is the oldest line, and each rotation lowers the number of a given text by one.
 * RecordingView notes draws, scrolls and caret moves for comparison, while NoView serves the tests
 * that look only at stored text.
 */
#include <gtest/gtest.h>

#include "BufferFixture.h"
#include "core/StatusMsg.h"
#include "display/TextBuffer.h"

namespace qv {
namespace {

using test::AllLines;
using test::Fill;
using test::Line;
using test::RecordingView;

using Lines = std::vector<std::string>;

// CR and LF each end a line on their own, so CR LF leaves an empty line between. Wrapping does not
// wait for another character: with lineLen 5, "abcde" already opens the next, empty line.
TEST(TextBufferStore, BreaksWrapsAndDropsControls) {
    struct Case {
        const char* name;
        int lineLen;
        std::string chunk;
        Lines lines;
    };
    // The string literals are split after \x07 because the 'b' that follows would otherwise be
    // read as another hex digit.
    const Case cases[] = {
        {"cr", 80, "abc\rdef", {"abc", "def"}},
        {"lf", 80, "a\nb", {"a", "b"}},
        {"cr lf is two breaks", 80, "a\r\nb", {"a", "", "b"}},
        {"controls dropped, bell kept",
         80,
         "a\x01\x1b\x07"
         "b\x7f",
         {"a\x07"
          "b\x7f"}},
        {"raw high bytes", 80, "\x8e\x99\xe1", {"\x8e\x99\xe1"}},
        {"wrap at LineLen", 5, "abcdefghijk", {"abcde", "fghij", "k"}},
        {"exactly LineLen opens the next line", 5, "abcde", {"abcde", ""}},
        {"wrap and break", 4, "abcdef\rg", {"abcd", "ef", "g"}},
    };
    for (const Case& c : cases) {
        TextBuffer b;
        Fill(b, 50, {}, c.lineLen);
        AddCharToBuf(NoView(), 1, b, c.chunk, kColRx, true);
        EXPECT_EQ(AllLines(b), c.lines) << c.name;
        EXPECT_EQ(b.cursorLine, b.lastLine) << c.name;
        EXPECT_EQ(b.cursorColumn, static_cast<int>(c.lines.back().size())) << c.name;
        EXPECT_EQ(b.modified, 1) << c.name;
    }
}

// The write position is kept in the buffer, so a chunk may end in the middle of a line and the
// next one carries on there.
TEST(TextBufferStore, ChunksContinueTheLine) {
    TextBuffer b;
    Fill(b, 10, {});
    AddCharToBuf(NoView(), 1, b, "hel", kColRx, true);
    AddCharToBuf(NoView(), 1, b, "lo\rwor", kColRx, true);
    AddCharToBuf(NoView(), 1, b, "ld", kColRx, true);
    EXPECT_EQ(AllLines(b), (Lines{"hello", "world"}));
    EXPECT_EQ(CurBufLine(b).view(), "world");
}

// A line holds at most two colours: colour1 from its start and colour2 from switchColumn, where 0
// means no switch. A third colour overwrites colour2 but leaves the column, so "abc" at column 3
// takes the colour of the later "d" as well. Index 6 and unknown ones such as 9 keep the colour in
// force, which also carries over to a new line. At column 0 a colour replaces colour1 instead of
// adding a switch.
TEST(TextBufferColour, SwitchKeepAndNewLines) {
    struct Step {
        std::string chunk;
        int colour;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int line;
        LineColours want;
    };
    const Case cases[] = {
        {"second colour after text", {{"xyz", 0}, {"abc", 1}}, 0, {0, 1, 3}},
        {"third colour replaces the second part", {{"xyz", 0}, {"abc", 1}, {"d", 2}}, 0, {0, 2, 3}},
        {"same colour does not switch", {{"xyz", 1}, {"abc", 1}}, 0, {1, 0, 0}},
        {"keep leaves the line alone", {{"xyz", 0}, {"abc", 6}}, 0, {0, 0, 0}},
        {"keep after a switch", {{"xy", 0}, {"z", 2}, {"abc", 6}}, 0, {0, 2, 2}},
        {"unknown index is keep", {{"xyz", 4}, {"abc", 9}}, 0, {4, 0, 0}},
        {"colour at column 0 recolours", {{"", 0}, {"abc", 2}}, 0, {2, 0, 0}},
        {"new line takes the run's colour", {{"a", 1}, {"\rb", 6}}, 1, {1, 0, 0}},
        {"new line after a switch", {{"a", 0}, {"b\rc", 2}}, 1, {2, 0, 0}},
    };
    for (const Case& c : cases) {
        TextBuffer b;
        Fill(b, 10, {});
        for (const Step& s : c.steps) AddCharToBuf(NoView(), 1, b, s.chunk, s.colour, true);
        LineColours got;
        ASSERT_TRUE(GetLineColours(b, c.line, got)) << c.name;
        EXPECT_EQ(got.colour1, c.want.colour1) << c.name;
        EXPECT_EQ(got.colour2, c.want.colour2) << c.name;
        EXPECT_EQ(got.switchColumn, c.want.switchColumn) << c.name;
    }
}

// Three lines fill the ring without turning it; l4 and l5 then turn it once each. The count and
// topLine go down to -2, whereas the selection lines stop at 0.
TEST(TextBufferRing, RotationMovesLinesTopAndSelection) {
    TextBuffer b;
    Fill(b, 3, {});
    b.visibleLines = 10;
    b.anchorLine = 0;
    b.endLine = 2;
    AddCharToBuf(NoView(), 1, b, "l1\rl2\rl3", kColRx, true);
    EXPECT_EQ(b.rotationCount, 0);
    b.anchorLine = 0;
    b.endLine = 2;
    AddCharToBuf(NoView(), 1, b, "\rl4\rl5", kColRx, true);
    EXPECT_EQ(AllLines(b), (Lines{"l3", "l4", "l5"}));
    EXPECT_EQ(b.ringStart, 2);
    EXPECT_EQ(b.rotationCount, -2);
    EXPECT_EQ(b.topLine, -2);
    EXPECT_EQ(b.cursorLine, 2);
    EXPECT_EQ(b.lastLine, 2);
    EXPECT_EQ(b.anchorLine, 0) << "a selection on line 0 stays on line 0";
    EXPECT_EQ(b.endLine, 0) << "line 2 moved up twice";
}

// The 1000 numbers and the empty line after the last make 1001 lines. With 4 kept, the ring has
// turned 997 times.
TEST(TextBufferRing, LongRunOverSmallRingKeepsNewest) {
    TextBuffer b;
    Fill(b, 4, {});
    for (int i = 0; i < 1000; ++i) AddCharToBuf(NoView(), 1, b, std::to_string(i) + "\r", 0, true);
    EXPECT_EQ(AllLines(b), (Lines{"997", "998", "999", ""}));
    EXPECT_EQ(b.rotationCount, -997);
}

TEST(TextBufferRing, NoticedLineFoundAgainThroughRotationCount) {
    TextBuffer b;
    Fill(b, 5, {"a", "b", "mark"});
    const int noted = 2, countThen = b.rotationCount;
    AddCharToBuf(NoView(), 1, b, "\rc\rd\re", kColRx, true);
    EXPECT_EQ(Line(b, noted + (b.rotationCount - countThen)), "mark");
}

TEST(TextBufferDraw, BlockScrollMakesRoomOnceAndDrawsWherePrescrolled) {
    RecordingView v;
    TextBuffer b;
    Fill(b, 50, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    b.visibleLines = 3;
    ScrollBufToEnd(v, b);
    ASSERT_EQ(b.topLine, 7);
    AddCharToBuf(v, 1, b, "a\rb\rc", kColTx, true);
    EXPECT_EQ(v.scrolls, (std::vector<int>{2}));
    ASSERT_EQ(v.draws.size(), 3u);
    const int rows[] = {0, 1, 2}, lines[] = {9, 10, 11};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(v.draws[i].row, rows[i]);
        EXPECT_EQ(v.draws[i].line, lines[i]);
        EXPECT_EQ(v.draws[i].colour, kColTx);
    }
    EXPECT_EQ(v.draws[0].column, 1) << "after the 9 already there";
    EXPECT_EQ(v.draws[0].text, "a");
    EXPECT_EQ(b.topLine, 9);
    EXPECT_EQ(v.vertPos, 9);
    EXPECT_EQ(v.caretRow, 2);
    EXPECT_EQ(v.caretColumn, 1);
    EXPECT_TRUE(v.caretShown);
}

// Cases where the single scroll ahead does not apply. In the second, "abcdef" follows an "x":
// "xabc" fills the 4 columns and "def" goes to a new line, which scrolls by 1 when it opens. In
// the third, three lines just fit the three rows and nothing scrolls.
TEST(TextBufferDraw, LineWiseWhenBlockScrollOffWrapsOrWindowNotFull) {
    struct Case {
        const char* name;
        bool blockScroll;
        int lineLen;
        int filled;  // lines before the chunk
        std::string chunk;
        std::vector<int> scrolls;
    };
    const Case cases[] = {
        {"block scroll off", false, 80, 10, "a\rb\rc", {1, 1}},
        {"chunk reaches LineLen", true, 4, 10, "abcdef", {1}},
        {"window not yet full", true, 80, 1, "a\rb\rc", {}},
        {"no breaks, no scroll", true, 80, 10, "abc", {}},
    };
    for (const Case& c : cases) {
        RecordingView v;
        TextBuffer b;
        Lines pre;
        for (int i = 0; i < c.filled; ++i) pre.push_back("x");
        Fill(b, 50, pre, c.lineLen);
        b.blockScroll = c.blockScroll;
        b.visibleLines = 3;
        ScrollBufToEnd(v, b);
        AddCharToBuf(v, 1, b, c.chunk, kColRx, true);
        EXPECT_EQ(v.scrolls, c.scrolls) << c.name;
        // No draw may land below the window, whichever way the scrolling was done.
        for (const auto& d : v.draws) EXPECT_LT(d.row, 3) << c.name;
    }
}

TEST(TextBufferDraw, NotDrawnWhenDrawFlagClearButStored) {
    RecordingView v;
    TextBuffer b;
    Fill(b, 10, {});
    AddCharToBuf(v, 1, b, "quiet\rtext", kColRx, false);
    EXPECT_TRUE(v.draws.empty());
    EXPECT_EQ(AllLines(b), (Lines{"quiet", "text"}));
}

// A draw that fails must not cost any text. Both step codes are logged, yet only one repaint is
// requested for the whole chunk.
TEST(TextBufferDraw, FailedDrawingLogsStepRepaintsAndKeepsText) {
    std::vector<int> steps;
    SetStatusMsgObserver([&](std::string_view text, int code) {
        if (text == "AddCharToBuf err") steps.push_back(code);
    });
    RecordingView v;
    v.drawResult = false;
    TextBuffer b;
    Fill(b, 10, {});
    AddCharToBuf(v, 1, b, "ab\rcd", kColRx, true);
    // The observer holds a reference to the local steps, so it is removed before that goes out of
    // scope.
    SetStatusMsgObserver({});
    EXPECT_EQ(steps, (std::vector<int>{4, 6}));
    EXPECT_EQ(v.invalidations, 1);
    EXPECT_EQ(AllLines(b), (Lines{"ab", "cd"}));
}

// Lines keep the bytes as received, and the code table is applied on the way out: for drawing and
// in GetBufLine, but not in GetRawBufLine.
TEST(TextBufferDraw, DrawsConvertedTextStoresRaw) {
    RecordingView v;
    TextBuffer b;
    Fill(b, 10, {});
    b.codeNr = 1;
    b.codeTable['a'] = 'z';
    AddCharToBuf(v, 1, b, "abc", kColRx, true);
    ASSERT_EQ(v.draws.size(), 1u);
    EXPECT_EQ(v.draws[0].text, "zbc");
    BufLine raw;
    ASSERT_TRUE(GetRawBufLine(b, 0, raw));
    EXPECT_EQ(raw.view(), "abc");
    EXPECT_EQ(Line(b, 0), "zbc");
}

TEST(TextBufferStore, RestoredFullLineWrapsBeforeTheNextCharacter) {
    TextBuffer b;
    Fill(b, 10, {}, kLineTextMax);
    PutBufLine(b, 0, std::string(kLineTextMax, 'x'), {});
    // A cursor just behind a full line does not arise from added text, since that opens the next
    // line at once. Set by hand, it makes the wrap come before the character is stored; otherwise
    // "y" would land beyond the kLineTextMax characters of the line.
    b.cursorColumn = kLineTextMax;
    AddCharToBuf(NoView(), 1, b, "y", kColRx, true);
    EXPECT_EQ(Line(b, 0), std::string(kLineTextMax, 'x'));
    EXPECT_EQ(Line(b, 1), "y");
}

// Text already stored is not wrapped again. The cursor stands at column 8, past the new limit of
// 4, so the next character starts a new line.
TEST(TextBufferStore, ShortenedLineLenWrapsAtTheNewColumn) {
    TextBuffer b;
    Fill(b, 10, {"abcdefgh"});
    SetLineLen(b, 4);
    AddCharToBuf(NoView(), 1, b, "ij", kColRx, true);
    EXPECT_EQ(AllLines(b), (Lines{"abcdefgh", "ij"}));
}

// A line length of 0 means the default of 80, and larger values are cut to 133. The number of
// lines is held between 1 and 10000, so even a request for none gives a usable buffer.
TEST(TextBufferInit, LimitsAndDefaults) {
    struct Case {
        int lineLenIn, linesIn, lineLenOut, capacityOut;
    };
    const Case cases[] = {
        {0, 100, 80, 100}, {200, 100, 133, 100}, {133, 20000, 133, 10000}, {60, 0, 60, 1}};
    for (const Case& c : cases) {
        TextBuffer b;
        b.lineLen = static_cast<uint8_t>(c.lineLenIn);
        ASSERT_EQ(InitBuffer(b, c.linesIn), 0);
        EXPECT_EQ(b.lineLen, c.lineLenOut);
        EXPECT_EQ(b.capacity, c.capacityOut);
        EXPECT_EQ(b.codeTableName, "Def");
        EXPECT_EQ(b.codeTable[0x8e], 0x8e);
        EXPECT_EQ(b.followOutput, 1);
        EXPECT_EQ(b.blockScroll, 1);
    }
    // Tested through the function because the field is a uint8_t, where 300 would become 44 before
    // any limit applied.
    EXPECT_EQ(ClampLineLen(300), 133);
}

TEST(TextBufferInit, ClearEmptiesButKeepsRotationCount) {
    TextBuffer b;
    // The fourth line turns the ring of 3 once, which gives the -1 that has to survive the
    // clearing.
    Fill(b, 3, {"a", "b", "c", "d"});
    b.selectionActive = 1;
    b.endLine = 2;
    ClearBuffer(b);
    EXPECT_EQ(AllLines(b), (Lines{""}));
    EXPECT_EQ(b.cursorLine, 0);
    EXPECT_EQ(b.cursorColumn, 0);
    EXPECT_EQ(b.selectionActive, 0);
    EXPECT_EQ(b.endLine, 0);
    EXPECT_EQ(b.rotationCount, -1);
    BufLine l;
    EXPECT_FALSE(GetBufLine(b, 1, l));
    EXPECT_EQ(BufLineLen(b, -1), 0);
}

// InitBuffer has not run, so there is no line to write to. Adding text must have no effect, and
// NewBufLine still reports success.
TEST(TextBufferInit, BufferWithoutSlotsIgnoresText) {
    TextBuffer b;
    AddCharToBuf(NoView(), 1, b, "abc\r", kColRx, true);
    EXPECT_TRUE(NewBufLine(NoView(), b, 0, true));
    BufLine l;
    EXPECT_FALSE(GetBufLine(b, 0, l));
}

// Counting starts at column start and ends at the first wrap, so breaks covers only what comes
// before it. In "a\rbcde" from column 3 the 'a' already reaches column 4: it wraps with 0 breaks.
// In "\rabcd" the break first returns to column 0, so 1 is counted before "abcd" fills the line.
TEST(TextBufferBreaks, CountBreaks) {
    struct Case {
        std::string chunk;
        int start, lineLen, breaks;
        bool wraps;
    };
    const Case cases[] = {
        {"ab\rcd\n", 0, 80, 2, false}, {"abcd", 0, 4, 0, true},    {"abc", 0, 4, 0, false},
        {"ab", 2, 4, 0, true},         {"a\rbcde", 3, 4, 0, true}, {"\r\r\r", 3, 4, 3, false},
        {"\rabcd", 3, 4, 1, true},
    };
    for (const Case& c : cases) {
        BreakCount r = CountBreaks(c.chunk, c.start, c.lineLen);
        EXPECT_EQ(r.breaks, c.breaks) << c.chunk;
        EXPECT_EQ(r.wraps, c.wraps) << c.chunk;
    }
}

// The two functions only compute a distance, which is why all cases can share the same start
// position. The furthest top line is 100 - 10 = 90 and the furthest column 80 - 20 = 60, so slider
// position 95 gives 90 - 50 = 40 down and 60 across. The vertical range follows the capacity,
// although only one line holds text.
TEST(TextBufferScroll, DeltasAreClampedToCapacityAndLineLen) {
    TextBuffer b;
    Fill(b, 100, {"x"});
    b.visibleLines = 10;
    b.topLine = 50;
    b.visibleColumns = 20;
    struct Case {
        ScrollKind kind;
        int pos, vert, horz;  // horz from first column 0
    };
    const Case cases[] = {
        {ScrollKind::LineUp, 0, -1, 0},
        {ScrollKind::LineDown, 0, 1, 1},
        {ScrollKind::PageUp, 0, -10, 0},
        {ScrollKind::PageDown, 0, 10, 20},
        {ScrollKind::SliderPosition, 95, 40, 60},
        {ScrollKind::SliderTrack, -5, -50, 0},
        {ScrollKind::Other, 30, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VertScrollDelta(b, c.kind, c.pos), c.vert) << static_cast<int>(c.kind);
        EXPECT_EQ(HorzScrollDelta(b, c.kind, c.pos), c.horz) << static_cast<int>(c.kind);
    }
}

TEST(TextBufferScroll, ScrollMovesViewAndContents) {
    RecordingView v;
    TextBuffer b;
    Fill(b, 100, {"x"});
    b.visibleLines = 10;
    b.visibleColumns = 20;
    EXPECT_EQ(ScrollBufVert(v, b, ScrollKind::PageDown), 10);
    EXPECT_EQ(b.topLine, 10);
    EXPECT_EQ(v.vertPos, 10);
    EXPECT_EQ(v.scrolls, (std::vector<int>{10}));
    EXPECT_EQ(v.caretRow, -10);
    EXPECT_EQ(ScrollBufVert(v, b, ScrollKind::LineUp), -1);
    EXPECT_EQ(ScrollBufHorz(v, b, ScrollKind::LineDown), 1);
    EXPECT_EQ(b.firstColumn, 1);
    EXPECT_EQ(v.columnScrolls, (std::vector<int>{1}));
    v.scrolls.clear();
    // A distance of 0 must not reach the view as a scroll.
    EXPECT_EQ(ScrollBufVert(v, b, ScrollKind::Other), 0);
    EXPECT_TRUE(v.scrolls.empty());
}

// The largest position is the total minus the visible part and never below 0: 100 - 10 = 90 lines,
// 80 - 20 = 60 columns. A topLine past it is pulled back, here from 95 to 90, and the first column
// returns to 0 whatever it was. The thumb keeps the window height even when that exceeds the
// buffer.
TEST(TextBufferScroll, ScrollBarSetup) {
    struct Case {
        const char* name;
        int capacity, visible, top, columns;
        int topOut, vertMax, horzMax;
    };
    const Case cases[] = {
        {"fits", 100, 10, 50, 20, 50, 90, 60},
        {"top beyond the end", 100, 10, 95, 20, 90, 90, 60},
        {"window taller than buffer", 5, 10, 0, 20, 0, 0, 60},
        {"window wider than the lines", 100, 10, 0, 120, 0, 90, 0},
    };
    for (const Case& c : cases) {
        RecordingView v;
        TextBuffer b;
        Fill(b, c.capacity, {"x"});
        b.visibleLines = c.visible;
        b.visibleColumns = c.columns;
        b.topLine = c.top;
        b.firstColumn = 7;
        ScrollBarSetup s = SetUpScrollBars(v, b);
        EXPECT_EQ(b.topLine, c.topOut) << c.name;
        EXPECT_EQ(b.firstColumn, 0) << c.name;
        EXPECT_EQ(s.vertMax, c.vertMax) << c.name;
        EXPECT_EQ(s.vertThumb, c.visible) << c.name;
        EXPECT_EQ(s.vertTotal, c.capacity) << c.name;
        EXPECT_EQ(s.horzMax, c.horzMax) << c.name;
        EXPECT_EQ(v.bars.horzTotal, 80) << c.name;
    }
}

TEST(TextBufferFeed, FollowsNearTheEndOnlyWithFixedCursor) {
    Lines pre;
    for (int i = 0; i < 40; ++i) pre.push_back("old");
    // The members are fixCursor, fixCursorLines and brokenScrolling.
    const FollowPolicy fixed{true, 3, false};

    RecordingView v;
    TextBuffer b;
    Fill(b, 100, pre);
    b.visibleLines = 10;
    ScrollBufToEnd(v, b);
    FeedRun(v, 1, b, "\rnew\r", kColRx, fixed);
    EXPECT_EQ(b.topLine, b.cursorLine - b.visibleLines + 1) << "cursor line is the last row";
    EXPECT_FALSE(v.draws.empty());

    RecordingView back;
    // The cursor is now 36 rows below the top, far outside the window, so with the fixed cursor
    // the text is stored without moving or drawing anything.
    b.topLine = 5;  // the user reads older text
    FeedRun(back, 1, b, "more\rtext", kColRx, fixed);
    EXPECT_EQ(b.topLine, 5);
    EXPECT_TRUE(back.draws.empty());
    EXPECT_EQ(Line(b, b.cursorLine), "text");

    RecordingView loose;
    FeedRun(loose, 1, b, "\rend", kColRx, {false, 3, true});
    EXPECT_EQ(b.topLine, b.cursorLine - b.visibleLines + 1) << "without FixCrsrFlg it follows";
    EXPECT_TRUE(loose.draws.empty()) << "but only draws near the end";
    EXPECT_GE(loose.invalidations, 1) << "BrokenScrolling repaints";
}

// The search runs upwards from the end and returns the nearest text in the received colour, 0. For
// a line with two colours only the matching part counts: {1, 0, 4} gives everything from column 4,
// {0, 1, 4} the first 4 characters including the blank.
TEST(TextBufferLines, LastRxLineTakesTheReceivedPart) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, LineColours>> lines;  // the last one is the cursor line
        bool found;
        std::string text;
    };
    const Case cases[] = {
        {"whole received line",
         {{"x", {}}, {"Password:", {0, 0, 0}}, {"echo", {1, 0, 0}}, {"", {1, 0, 0}}},
         true,
         "Password:"},
        {"skips sent and status",
         {{"x", {}}, {"Login: 12 3", {0, 0, 0}}, {"sent", {1, 0, 0}}, {"st", {2, 0, 0}}, {"", {}}},
         true,
         "Login: 12 3"},
        {"received tail after sent head",
         {{"x", {}}, {"me> prompt", {1, 0, 4}}, {"", {}}},
         true,
         "prompt"},
        {"received head before sent tail",
         {{"x", {}}, {"ask me", {0, 1, 4}}, {"", {}}},
         true,
         "ask "},
        {"line 0 is never taken", {{"rx", {0, 0, 0}}, {"", {}}}, false, ""},
        {"none", {{"x", {1, 0, 0}}, {"s", {2, 0, 0}}, {"", {}}}, false, ""},
    };
    for (const Case& c : cases) {
        TextBuffer b;
        Fill(b, 20, {});
        // Fill leaves one line, so one fewer than the table holds is opened. PutBufLine then sets
        // text and colours directly, without the wrapping and colour rules of added text.
        for (size_t i = 1; i < c.lines.size(); ++i) NewBufLine(NoView(), b, 0, true);
        for (size_t i = 0; i < c.lines.size(); ++i)
            PutBufLine(b, static_cast<int>(i), c.lines[i].first, c.lines[i].second);
        std::string got;
        EXPECT_EQ(LastRxLine(b, got), c.found) << c.name;
        EXPECT_EQ(got, c.text) << c.name;
    }
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// Random runs of any bytes and colours, with the wrap column changing now
// and then, must keep every invariant of the ring (and stay clean under the
// sanitizers).
TEST(TextBufferStress, RandomRunsKeepTheInvariants) {
    // A fixed seed makes every run identical, so a failure can be repeated. The low 8 bits are
    // dropped because they repeat after short periods in this kind of generator.
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    test::RecordingView v;
    TextBuffer b;
    test::Fill(b, 37, {});
    b.visibleLines = 9;
    b.visibleColumns = 30;
    for (int round = 0; round < 3000; ++round) {
        std::string run(next() % 300, '\0');
        // About one character in seven is a CR, to give many short lines; the rest may be any
        // byte, LF included.
        for (char& c : run) c = static_cast<char>(next() % 7 == 0 ? '\r' : next() & 0xFF);
        // The range 0 to 139 covers the default value 0 as well as lengths above the maximum.
        if (round % 97 == 0) SetLineLen(b, static_cast<int>(next() % 140));
        b.blockScroll = round % 5 != 0;
        // Up to 39 in a ring of 37, so rotation also meets selection lines beyond the buffer.
        b.anchorLine = static_cast<int>(next() % 40);
        b.endLine = static_cast<int>(next() % 40);
        // Colours 0 to 8 include the keep index and unknown ones.
        FeedRun(v, 1, b, run, static_cast<int>(next() % 9), {round % 3 == 0, 3, false});
        ASSERT_GE(b.ringStart, 0);
        ASSERT_LT(b.ringStart, b.capacity);
        ASSERT_GE(b.lastLine, 0);
        ASSERT_LT(b.lastLine, b.capacity);
        ASSERT_EQ(b.cursorLine, b.lastLine);
        // Compared with kLineTextMax and not lineLen, since a shortened lineLen can lie left of
        // the current cursor column.
        ASSERT_LE(b.cursorColumn, kLineTextMax);
        ASSERT_LE(b.lineLen, kLineTextMax);
        BufLine l;
        for (int i = 0; i <= b.lastLine; ++i) {
            ASSERT_TRUE(GetBufLine(b, i, l));
            ASSERT_LE(l.length, kLineTextMax);
            ASSERT_EQ(l.view().find_first_of("\r\n"), std::string_view::npos);
            // Only real colour indexes may be stored; 6 and above mean keep and must not end up in
            // a line.
            ASSERT_LE(l.colours.colour1, 5);
            ASSERT_LE(l.colours.colour2, 5);
        }
        v.draws.clear();
        v.scrolls.clear();
    }
}

}  // namespace
}  // namespace qv
