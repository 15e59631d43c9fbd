/*
 * Feeds sizes to the layout functions of the control window, its tool bar and the arranged
 * windows, and compares the rectangles, commands and labels they return. The functions work on
 * plain values, so no window is needed. Y grows upwards from the lower edge, so a larger y is
 * higher on the screen. Base and Screen supply common inputs, which the tests then alter. Expected
 * values repeat the integer divisions step by step, because their rounding is part of the result.
 */
#include <gtest/gtest.h>

#include "control/ControlLayout.h"

namespace qv {
namespace {

// Fields not set here keep their defaults. A test that needs an unaltered input again has to take
// a new one.
ControlLayoutIn Base(int channels) {
    ControlLayoutIn in;
    in.width = 360;
    in.height = 144;
    in.channels = channels;
    return in;
}

TEST(ControlLayoutTest, RowsByMaxButRowSize) {
    // Up to five buttons fit in one row. Six and ten are split into two rows of three and five.
    struct {
        int channels, perRow;
        bool twoRows;
    } cases[] = {{6, 3, true}, {5, 5, false}, {4, 4, false}, {10, 5, true}, {2, 2, false}};
    for (auto c : cases) {
        auto o = LayoutControl(Base(c.channels));
        EXPECT_EQ(o.perRow, c.perRow) << c.channels;
        EXPECT_EQ(o.twoRows, c.twoRows) << c.channels;
        EXPECT_EQ(o.buttons.size(), size_t(c.channels));
    }
}

TEST(ControlLayoutTest, TwoRowsPlaceFirstHalfAbove) {
    auto in = Base(6);
    auto o = LayoutControl(in);
    const int L = 7, bh = 32;
    // (144 - 64 - 24 - 27) / 4 is 29 / 4, so 7. The lower row is then at 19, the upper at 70 and
    // the monitor button at 112.
    int g = (144 - 2 * bh - 0 - 24 - 27) / 4;
    EXPECT_EQ(o.buttons[3].y, g + 12);                // lower row at y0, drawn 12 above
    EXPECT_EQ(o.buttons[0].y, g + g + bh + 12 + 12);  // upper row
    EXPECT_EQ(o.buttons[3].x, o.buttons[0].x);
    // The extra space between three buttons: 35 * 1 / 2 gives 17, so the second button is at 42 +
    // 17 + 14 = 73.
    int es = (42 - L) * (4 - 3) / 2;
    EXPECT_EQ(o.buttons[1].x, 42 + es + L + L);
    EXPECT_EQ(o.labels[1].x, o.buttons[1].x - L / 2);
    EXPECT_EQ(o.labels[1].cx, L + 42);
    EXPECT_EQ(o.monitorButton.y, g + 2 * g + 2 * bh + 27);
    // Three buttons and two gaps of 24 make 174. The monitor button takes (174 - 7) / 2 = 83, and
    // the editor button starts at 83 + 14 = 97.
    int rw = (es + L) * 2 + 42 * 3;
    EXPECT_EQ(o.monitorButton.cx, (rw - L) / 2);
    EXPECT_EQ(o.editorButton.x, (rw - L) / 2 + 2 * L);
}

TEST(ControlLayoutTest, SpreadOnlyUpToThreeButtons) {
    EXPECT_GT(LayoutControl(Base(3)).buttons[1].x - LayoutControl(Base(3)).buttons[0].x, 42 + 7);
    auto four = LayoutControl(Base(4));
    // With four buttons the factor 4 - 4 is zero, so only the plain gap of 7 remains.
    EXPECT_EQ(four.buttons[1].x - four.buttons[0].x, 42 + 7);
}

TEST(ControlLayoutTest, MinimumSizeAsksToGrow) {
    auto in = Base(4);
    EXPECT_FALSE(LayoutControl(in).needsGrow);
    in.height = 50;
    EXPECT_TRUE(LayoutControl(in).needsGrow);
    in = Base(4);
    // Width counts as well as height: a tool bar of 400 does not fit into 360.
    in.toolBarWidth = 400;
    EXPECT_TRUE(LayoutControl(in).needsGrow);
    in = Base(4);
    in.bottomLineHeight = BottomLineHeight(12);
    auto o = LayoutControl(in);
    // The line keeps one unit free on either side, hence 360 - 2 = 358.
    EXPECT_EQ(o.bottomLine, (Rect{1, 1, 358, 15}));
}

TEST(ControlLayoutTest, RightClickByWhereItFalls) {
    auto in = Base(4);
    in.bottomLineHeight = 20;
    const auto o = LayoutControl(in);
    // The rows end with the editor button; the graph area starts L + 6 further.
    const int edge = o.editorButton.x + o.editorButton.cx;
    // The edge taken from the editor button is used for the channel buttons too, so both rows must
    // end at the same x.
    ASSERT_EQ(o.buttons[3].x + o.buttons[3].cx, edge);
    struct {
        int x, y, command;
    } cases[] = {
        {300, 150, 354},          // tool bar, above the layout area
        {10, 150, 354},           //
        {300, 5, 369},            // bottom line
        {edge + 7 + 7, 80, 948},  // graph area right of the buttons
        {edge + 7 + 6, 80, 212},  // not yet
        {20, 80, 212},            // between the buttons
        {edge + 40, 143, 948},    // top of the graph area
    };
    for (auto c : cases)
        EXPECT_EQ(RightClickCommand(in, o, c.x, c.y), c.command) << c.x << "," << c.y;
    in.bottomLineHeight = 0;
    // The same point gave 369 while there was a bottom line; without one it belongs to the graph
    // area.
    EXPECT_EQ(RightClickCommand(in, LayoutControl(in), 300, 5), 948);  // no bottom line
}

TEST(ToolBarTest, GapsCountEvenForHiddenButtons) {
    ToolBarIn in;
    // The gap of 6 is added although button 0 is hidden. Its x is -1, and button 1 starts at 3 + 6
    // = 9.
    in.gap[0] = true;  // Tbspc_EXIT = 1, Tbact_EXIT = 0
    in.shown[1] = true;
    auto o = LayoutToolBar(in);
    EXPECT_EQ(o.x[0], -1);
    EXPECT_EQ(o.x[1], 3 + 6);
    EXPECT_EQ(o.width, 3 + 6 + 34 + 3);
    EXPECT_EQ(o.height, 40);
    in.small = true;
    EXPECT_EQ(LayoutToolBar(in).height, 28);
    EXPECT_EQ(kToolBar[2].command, 436);
    EXPECT_EQ(kToolBar[24].bitmap, 308);
}

ArrangeIn Screen(int type, int channels) {
    ArrangeIn in;
    in.type = type;
    in.screenW = 1024;
    in.screenH = 768;
    in.channels = channels;
    in.control = Rect{0, 0, 376, 184};
    return in;
}

TEST(ArrangeTest, TilesGrids) {
    auto o = ArrangeWindows(Screen(1, 4));
    EXPECT_EQ(o.control, (Rect{16, 768 - 16 - 184, 376, 184}));
    // The control window sits at the upper left, and the channels share the space from its lower
    // edge at 568 down to the margin at 16.
    int cy = 768 - 16 - 184;
    // Dividing by 8 and multiplying again rounds the width down to a multiple of 8. Here 496
    // already is one, and the height is 552 / 2 = 276.
    int cw = (1024 - 32) / 2 / 8 * 8, ch = (cy - 16) / 2;
    EXPECT_EQ(o.channel[1], (Rect{16, cy - ch, cw, ch}));
    EXPECT_EQ(o.channel[2], (Rect{16 + cw, cy - ch, cw, ch}));
    EXPECT_EQ(o.channel[4], (Rect{16 + cw, cy - 2 * ch, cw, ch}));
    auto five = ArrangeWindows(Screen(1, 5));
    int ch5 = (cy - 16) / 3;
    // Five channels need three rows. The last channel has its row to itself and takes the full
    // 992.
    EXPECT_EQ(five.channel[5], (Rect{16, cy - 3 * ch5, (1024 - 32) / 8 * 8, ch5}));
    auto ten = ArrangeWindows(Screen(1, 10));
    // 992 / 3 is 330, rounded down to 328.
    EXPECT_EQ(ten.channel[9].cx, (1024 - 32) / 3 / 8 * 8);
    EXPECT_EQ(ten.channel[10].cx, (1024 - 32) / 8 * 8);
    EXPECT_EQ(ten.channel[10].y, cy - 4 * ((cy - 16) / 4));
}

TEST(ArrangeTest, CascadeReachesLowerMarginAndType4SizesControl) {
    auto in = Screen(4, 6);
    // Type 4 ignores this size and place and gives the control window 360 by 144, whereas type 1
    // above kept its 376 by 184.
    in.control = Rect{500, 500, 200, 100};
    in.toolBar = false;
    auto o = ArrangeWindows(in);
    EXPECT_EQ(o.control, (Rect{16, 768 - 16 - 144, 360, 144}));
    // 992 * 2 / 3 is 661, rounded down to 656. The remaining 336 is spread over five steps of 67.
    int w = (1024 - 32) * 2 / 3 / 8 * 8;
    int dx = (1024 - 32 - w) / 5;
    EXPECT_EQ(o.channel[2].x - o.channel[1].x, dx);
    // Six windows make five whole-number steps, whose rounding can leave the last one a little off
    // the margin.
    EXPECT_NEAR(o.channel[6].y, 16, 5);
    EXPECT_EQ(o.monitor.x, 360 + 16);
    EXPECT_EQ(o.monitor.cx % 8, 0);
    EXPECT_EQ(o.editor.x + o.editor.cx, 1024 - 16);
    auto one = ArrangeWindows(Screen(3, 1));  // one channel: below the control window
    EXPECT_LE(one.channel[1].y + one.channel[1].cy, one.control.y);
}

TEST(ArrangeTest, ShownFlags) {
    auto in = Screen(2, 3);
    // Channel 1 closes by itself and is not connected, so it is hidden. A connection keeps channel
    // 2 visible, and channel 3 does not close by itself. showAll overrides the rule.
    in.autoClose = {false, true, true, false};
    in.connected = {false, false, true, false};
    auto o = ArrangeWindows(in);
    EXPECT_FALSE(o.shown[1]);
    EXPECT_TRUE(o.shown[2]);
    EXPECT_TRUE(o.shown[3]);
    in.showAll = true;
    EXPECT_TRUE(ArrangeWindows(in).shown[1]);
}

TEST(ControlKeys, ArrowsWrapThroughMonitorButton) {
    // Position 0 is the monitor button, between the last channel and the first in both directions.
    EXPECT_EQ(NextButton(4, 4, true), 0);
    EXPECT_EQ(NextButton(0, 4, true), 1);
    EXPECT_EQ(NextButton(0, 4, false), 4);
    EXPECT_EQ(NextButton(2, 4, false), 1);
}

TEST(ControlLabels, CallUnderButton) {
    EXPECT_EQ(ButtonLabel("N0BBS", false), "N0BBS");
    // A call made only of dashes means there is nothing to show. The "1:" in front of a call goes
    // only when the flag asks for it.
    EXPECT_EQ(ButtonLabel("--", false), "");
    EXPECT_EQ(ButtonLabel("-", false), "");
    EXPECT_EQ(ButtonLabel("----", false), "");
    EXPECT_EQ(ButtonLabel("1:N0BBS", true), "N0BBS");
    EXPECT_EQ(ButtonLabel("1:N0BBS", false), "1:N0BBS");
    EXPECT_TRUE(ChannelIsFree(16));
    EXPECT_FALSE(ChannelIsFree(4));
}

}  // namespace
}  // namespace qv
