/*
 * Computes rectangles for the control window, its tool bar and the screen-wide window arrangement
 * from plain input structs, touching no window itself. LayoutControl comes first for a click,
 * because RightClickCommand takes its result together with the same input. In these bottom-left
 * coordinates a larger y is higher up, so rows that go down the screen subtract from y.
 */
#include "control/ControlLayout.h"

#include <algorithm>
#include <string>

#include "control/CommandTable.h"

namespace qv {

ControlLayoutOut LayoutControl(const ControlLayoutIn& in) {
    ControlLayoutOut o;
    const int W = in.width, H = in.height, L = in.buttonDist, n = std::max(in.channels, 1);
    const int cx = in.buttonCx;
    int bottom = 0;
    if (in.bottomLineHeight > 0) {
        o.bottomLine = Rect{1, 1, W - 2, in.bottomLineHeight - 1};
        bottom = in.bottomLineHeight - 1;
    }
    int bh = in.buttonCyDelta + in.iconHeight;
    o.twoRows = in.maxButRowSize < n;
    int r = o.twoRows ? n / 2 : n;
    o.perRow = r;
    // Rows of two or three buttons are spread out to come near the width of a row of four. With cx
    // 42 and L 7, r = 3 gives 35 * 1 / 2 = 17 extra pixels per gap. The r < 2 case also keeps r -
    // 1 from being a zero divisor.
    int es = (r > 3 || r < 2) ? 0 : (cx - L) * (4 - r) / (r - 1);
    int rw = (es + L) * (r - 1) + cx * r;
    int lh = in.bigButtonCyDelta + in.bigFontHeight;
    // The height left over is shared equally by the gaps below, between and above the rows: four
    // with two rows, three with one. For one row with H 200, bh 32, lh 24 and no bottom line, g is
    // 132 / 3 = 44. The constants 27 and 12 return in `by` below and must change with it.
    int g = o.twoRows ? (H - 2 * bh - bottom - lh - 27) / 4 : (H - bh - bottom - lh - 12) / 3;
    int y0 = bottom + g;
    for (int i = 0; i < n; ++i) {
        int col = i, y = y0;
        if (o.twoRows) {
            if (i < r) {
                y = y0 + g + bh + 12;
            } else {
                // The later channels form the lower row, which stays at y0.
                col = i - r;
            }
        }
        int x = (cx + es + L) * col + L;
        o.buttons.push_back(Rect{x, y + 12, cx, bh});
        o.labels.push_back(Rect{x - L / 2, y, L + cx, 12});
    }
    int by = o.twoRows ? y0 + 2 * g + 2 * bh + 27 : y0 + bh + g + 12;
    int bw = (rw - L) / 2;
    o.monitorButton = Rect{L, by, bw, lh};
    o.editorButton = Rect{(rw - L) / 2 + 2 * L, by, bw, lh};
    o.rowsRight = L + rw;
    o.minWidth = (L + cx + es) * r;
    o.minHeight = bottom + L + lh + in.iconHeight + 12 + (o.twoRows ? L + 12 + in.iconHeight : 0);
    o.needsGrow = W < in.toolBarWidth || W < o.minWidth || H < o.minHeight;
    return o;
}

int RightClickCommand(const ControlLayoutIn& in, const ControlLayoutOut& o, int x, int y) {
    if (y >= in.height) return kCmdToolBarSettings;
    // Tested before the graph area, since the bottom line runs across the full width and would
    // otherwise lose its right part to it.
    if (o.bottomLine.cy > 0 && y < o.bottomLine.y + o.bottomLine.cy) return kCmdBottomLineSettings;
    if (x > o.rowsRight + in.buttonDist + 6) return kCmdGraphSettings;
    return kCmdClientClick;
}

// A slot's position here is its index in ToolBarIn::shown, ToolBarIn::gap and ToolBarOut::x, and
// the order from left to right.
const std::array<ToolSlot, kToolSlots> kToolBar = {{
    {"EXIT", 440, 320},      {"LOGBOOK", 446, 332},   {"CONNECT", 436, 312},
    {"RECON", 574, 354},     {"USERLIST", 430, 300},  {"BOXLIST", 445, 330},
    {"QSPY", 442, 324},      {"QVMAP", 538, 358},     {"SENDPWSYS", 447, 334},
    {"SENDPWUSR", 448, 336}, {"SENDFILE", 431, 302},  {"LOGFILE", 432, 304},
    {"COPYCLIP", 443, 326},  {"COPYQUOTE", 444, 328}, {"COPYBLOCK", 438, 316},
    {"FONT_M", 573, 352},    {"FONT_P", 572, 350},    {"BOXREAD", 437, 318},
    {"GOAWAY", 570, 344},    {"7PLUSGEN", 575, 356},  {"MAILMGR", 441, 322},
    {"7PLUSINFO", 435, 310}, {"FLOSKEL", 449, 348},   {"MAININFO", 433, 306},
    {"HELPALL", 434, 308},
}};

ToolBarOut LayoutToolBar(const ToolBarIn& in) {
    ToolBarOut o;
    o.buttonSize = in.small ? 22 : 34;
    int x = in.border;
    for (int i = 0; i < kToolSlots; ++i) {
        o.x[i] = -1;
        if (in.shown[i]) {
            o.x[i] = x;
            x += o.buttonSize;
        }
        // A gap counts even after a hidden slot, which itself takes no width.
        if (in.gap[i]) x += in.space;
    }
    o.width = x + in.border;
    o.height = 2 * in.border + o.buttonSize;
    return o;
}

namespace {
int Mult8(int v) {
    return v / 8 * 8;
}
// Grid columns and rows by channel count. Entries 0 and 1 hold 0 columns, so ArrangeWindows must
// not divide by them and tiles only from two channels up.
constexpr int kTileCols[11] = {0, 0, 2, 2, 2, 2, 2, 2, 2, 3, 3};
constexpr int kTileRows[11] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 3, 3};
bool ExtraRow(int n) {
    return n == 5 || n == 7 || n == 10;
}
}  // namespace

ArrangeOut ArrangeWindows(const ArrangeIn& in) {
    constexpr int m = 16;
    ArrangeOut o;
    const int SW = in.screenW, SH = in.screenH;
    const int n = std::clamp(in.channels, 1, 10);
    Rect c = in.control;
    if (in.type == 4) {
        c.cx = in.toolBar ? 376 : 360;
        c.cy = in.toolBar ? 184 : 144;
    }
    c.x = m;
    // The control window goes to the top left corner; the channel windows share the height between
    // the margin and c.y.
    c.y = SH - m - c.cy;
    o.control = c;
    int hm = (c.y - m) / 2;
    int wm = Mult8((SW - 2 * m - c.cx) * 2 / 3);
    o.monitor = Rect{c.cx + m, SH - m - hm, wm, hm};
    o.editor = Rect{SW - m - wm, SH - m - hm, wm, hm};
    if (in.type == 1 && n >= 2) {
        int cols = kTileCols[n], rows = kTileRows[n], extra = ExtraRow(n) ? 1 : 0;
        int cw = Mult8((SW - 2 * m) / cols);
        int ch = (c.y - m) / (rows + extra);
        for (int i = 0; i < n; ++i) {
            int row = i / cols, col = i % cols;
            Rect r{m + col * cw, c.y - (row + 1) * ch, cw, ch};
            // A window past the grid gets a full-width row at the bottom: with n = 5 the grid is 2
            // by 2, and i = 4 falls in row 2.
            if (row >= rows) r = Rect{m, c.y - (rows + 1) * ch, Mult8(SW - 2 * m), ch};
            o.channel[i + 1] = r;
        }
    } else if (in.type == 2 || in.type == 1) {
        // Stacking also serves tiling of one window, which the tables leave open.
        int w = Mult8(SW - 2 * m), h = (c.y - m) / n;
        for (int i = 0; i < n; ++i) o.channel[i + 1] = Rect{m, c.y - (i + 1) * h, w, h};
    } else {
        int w = Mult8((SW - 2 * m) * 2 / 3), h = (c.y - m) * 2 / 3;
        // The steps bring the last window to the right margin, or just short of it after rounding
        // down. On a 1024 wide screen with four channels w is 656, dx 336 / 3 = 112, and the last
        // window ends at 352 + 656 = 1008. One channel needs no step, and n - 1 would be zero.
        int dx = n > 1 ? (SW - 2 * m - w) / (n - 1) : 0;
        int dy = n > 1 ? (SH - 2 * m - c.cy - h) / (n - 1) : 0;
        for (int i = 0; i < n; ++i) o.channel[i + 1] = Rect{m + i * dx, c.y - h - i * dy, w, h};
    }
    for (int ch = 1; ch <= n; ++ch)
        o.shown[ch] = in.showAll || in.connected[ch] || !in.autoClose[ch];
    return o;
}

// Walks a ring of channels + 1 places: with four channels, forward from 4 gives 0 and back from 0
// gives 4.
int NextButton(int focused, int channels, bool forward) {
    if (forward) return focused >= channels ? 0 : focused + 1;
    return focused <= 0 ? channels : focused - 1;
}

std::string ButtonLabel(const std::string& call, bool dropPortPrefix) {
    if (call.size() <= 2 || call[0] == '-') return {};
    // Only a one-character prefix is recognised, as the colon must be at index 1: "2:ABCD" becomes
    // "ABCD", while "12:ABCD" stays whole.
    if (dropPortPrefix && call.size() > 2 && call[1] == ':') return call.substr(2);
    return call;
}

}  // namespace qv
