/*
 * Exercises the logic behind the input line by plain function calls, without opening a window.
 * Typed lines become the text to send, histories are trimmed, keys are mapped to actions, and
 * rectangles are computed from measured sizes. The tests share no state; within the layout test
 * the second call starts from the first one's result.
 */
#include <gtest/gtest.h>

#include "display/InputLine.h"

namespace qv {
namespace {

// CR stands between lines only: a blank line in the middle keeps its own, so a, blank, b gives two
// in a row. CR and LF inside a line are removed, so they cannot pass for a line break.
TEST(InputResult, EveryDisplayedLineBecomesOneCrLine) {
    struct {
        std::vector<std::string> lines;
        std::string want;
    } cases[] = {
        {{"hello", "world"}, "hello\rworld"},                    // two lines joined by one CR
        {{"a long line wra", "pped"}, "a long line wra\rpped"},  // soft wrap: two lines
        {{"a", "", "b"}, "a\r\rb"},
        {{"a", ""}, "a"},  // an empty last line adds nothing
        {{"x\r\ny"}, "xy"},
        {{""}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(BuildInputResult(c.lines), c.want);
}

TEST(InputHistory, DropsOldest256WhenOver1744) {
    std::string h(1800, 'x');
    h[0] = 'A';
    AppendInputHistory(h, "new");
    // 1800 is over the limit, so the oldest 256 characters go first, leaving 1544; the newline and
    // "new" add 4, giving 1548.
    EXPECT_EQ(h.size(), 1800u - 256 + 4);
    EXPECT_EQ(h.substr(h.size() - 4), "\nnew");
    std::string small = "\nold";
    AppendInputHistory(small, "b");
    EXPECT_EQ(small, "\nold\nb");
    std::string big;
    // One entry longer than the whole history must still leave it within the maximum.
    AppendInputHistory(big, std::string(5000, 'y'));
    EXPECT_LE(big.size(), kInputHistoryMax);
}

TEST(CommandHistoryTest, SixteenthCommandPushesOldestOut) {
    CommandHistory h;
    // Fifteen entries are kept, newest first, so the sixteenth push drops cmd1 and cmd2 becomes
    // the last.
    for (int i = 1; i <= 16; ++i) h.Push("cmd" + std::to_string(i));
    auto l = h.List();
    ASSERT_EQ(l.size(), 15u);
    EXPECT_EQ(l.front(), "cmd16");
    EXPECT_EQ(l.back(), "cmd2");
}

// A control code is the letter less 0x40: Z, 0x5A, gives 0x1A. Not every letter is taken, as
// Ctrl+A yields no action. Return sends only when enterExit is set.
TEST(InputKeys, ControlCharactersPhrasesAndEnter) {
    struct {
        InputKey key;
        bool enterExit;
        InputKeyAction action;
        int value;
    } cases[] = {
        {{true, false, 'Z'}, false, InputKeyAction::InsertChar, 0x1A},
        {{true, false, 'C'}, false, InputKeyAction::InsertChar, 0x03},
        {{true, false, 'G'}, false, InputKeyAction::InsertChar, 0x07},
        {{true, false, kKeyBackspace}, false, InputKeyAction::InsertChar, 0x7F},
        {{true, false, 'A'}, false, InputKeyAction::None, 0},
        {{false, true, '3'}, false, InputKeyAction::InsertPhrase, 3},
        {{false, true, 'R'}, false, InputKeyAction::PassToControl, 111},
        {{false, false, kKeyReturn}, true, InputKeyAction::Send, 501},
        {{false, false, kKeyReturn}, false, InputKeyAction::None, 0},
    };
    for (const auto& c : cases) {
        auto r = MapInputKey(c.key, c.enterExit);
        EXPECT_EQ(r.action, c.action) << c.key.key;
        EXPECT_EQ(r.value, c.value) << c.key.key;
    }
    // The limit applies to the sum: 999 still fits, 1000 does not.
    EXPECT_TRUE(PhraseFits(900, 99));
    EXPECT_FALSE(PhraseFits(900, 100));
    EXPECT_EQ(InputStatusText(3, false, 12), "(3) Txt: 12");
    EXPECT_EQ(InputStatusText(1, true, 0), "(1) Cmd: 0");
}

TEST(InputLayout, InitialPlacementAtTopOfChannelWindow) {
    InputLayoutIn in;
    in.channelWindow = Rect{100, 100, 600, 400};
    in.border = 4;
    in.scrollBarWidth = 16;
    in.lineHeight = 16;
    in.charWidth = 8;
    in.fieldLines = 1;
    in.max80Columns = true;
    in.maxColumns = 79;
    auto o = LayoutInputLine(in);
    EXPECT_EQ(o.dialog.x, 104);
    EXPECT_EQ(o.dialog.cx, 600 - 8 - 16);
    EXPECT_EQ(o.dialog.cy, 133);  // a third of the window
    EXPECT_EQ(o.dialog.y, 100 + 400 - 4 - 18 - 133);
    EXPECT_EQ(o.field.cy, 32);
    // The smaller value wins: 80 columns would need 656, but the dialog leaves only 558.
    EXPECT_EQ(o.field.cx, std::min(80 * 8 + 16, 576 - 18));
    EXPECT_EQ(o.history.y, 9 + 32 + 4);
    EXPECT_EQ(o.history.cy, 133 - 9 - 32 - 12);
    // Ten lines and more: the field stops at 11 line heights, the dialog grows.
    in.fieldLines = 14;
    in.initial = false;
    // A later layout starts from the dialog's present rectangle, so the first result is handed
    // back in.
    in.dialog = o.dialog;
    auto g = LayoutInputLine(in);
    EXPECT_EQ(g.field.cy, 16 * 11);
    // 194 is more than the 133 the dialog had, so it grows and the history is left with no height.
    EXPECT_EQ(g.dialog.cy, 9 + 176 + 9);
    EXPECT_EQ(g.history.cy, 0);
}

}  // namespace
}  // namespace qv
