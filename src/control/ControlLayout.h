// The control window's geometry as plain arithmetic: channel buttons and
// their call labels, the monitor and editor buttons, the bottom line, the
// minimum size, the tool bar, and the arrangement of all windows on the
// screen. Coordinates have the bottom-left origin of the original window
// system (the configuration stores them so); the GUI flips y.
#pragma once
#include <array>
#include <vector>

#include "display/InputLine.h"  // Rect

namespace qv {

struct ControlLayoutIn {
    int width = 0, height = 0;  // client size without the tool bar
    int channels = 4;           // ChannelAnz
    int buttonDist = 7;         // SessButtonDist (L)
    int buttonCx = 42;          // SessButtonCX
    int buttonCyDelta = 0;      // SessButtonCYDelta
    int bigButtonCyDelta = 8;   // BigButtonCYDelta
    int maxButRowSize = 5;      // MaxButRowSize (B)
    int iconHeight = 32;
    int bigFontHeight = 16;    // height of the editor button's font
    int bottomLineHeight = 0;  // 0 unless FlyHelpMode is 2
    int toolBarWidth = 0;
};

struct ControlLayoutOut {
    Rect bottomLine;
    std::vector<Rect> buttons;  // channel 1..n
    std::vector<Rect> labels;
    Rect monitorButton, editorButton;
    int rowsRight = 0;  // right edge of the button rows
    int perRow = 0;
    bool twoRows = false;
    int minWidth = 0, minHeight = 0;
    bool needsGrow = false;  // CtrlWndAutoSize: post WM_USER+15
};

ControlLayoutOut LayoutControl(const ControlLayoutIn& in);

// The command of a right click at (x, y) of the client, bottom-left origin;
// the tool bar lies above in.height. Tool bar 354, bottom line 369, the graph
// area more than L + 6 pixels right of the button rows 948, elsewhere 212.
int RightClickCommand(const ControlLayoutIn& in, const ControlLayoutOut& o, int x, int y);

// Bottom line height from the font's maximum ascender.
inline int BottomLineHeight(int maxAscender) {
    return maxAscender * 120 / 100 + 2;
}

// --- tool bar ---
inline constexpr int kToolSlots = 25;
struct ToolSlot {
    const char* key;  // Tbact_<key>, Tbspc_<key>
    int command;
    int bitmap;
};
extern const std::array<ToolSlot, kToolSlots> kToolBar;
struct ToolBarIn {
    std::array<bool, kToolSlots> shown{};
    std::array<bool, kToolSlots> gap{};
    bool small = false;
    int border = 3;  // ToolBarBorder
    int space = 6;   // ToolBarSpace
};
struct ToolBarOut {
    std::array<int, kToolSlots> x{};  // left edge of each shown button, -1 when hidden
    int buttonSize = 34;
    int width = 0, height = 0;
};
ToolBarOut LayoutToolBar(const ToolBarIn& in);

// --- window arrangement ---
struct ArrangeIn {
    int type = 4;  // 1 tiles, 2 stack, 3/4 cascade (4 also sizes the control window)
    int screenW = 1024, screenH = 768;
    Rect control;  // current control window
    bool toolBar = true;
    int channels = 4;
    bool showAll = false;
    std::array<bool, 11> connected{};  // by channel
    std::array<bool, 11> autoClose{};
};
struct ArrangeOut {
    Rect control, monitor, editor;
    std::array<Rect, 11> channel{};  // 1..channels
    std::array<bool, 11> shown{};
    bool monitorShown = true;
};
ArrangeOut ArrangeWindows(const ArrangeIn& in);

// Keyboard focus among the buttons: 0 is the monitor button, 1..n channels.
int NextButton(int focused, int channels, bool forward);

// Free channels show the free icon: link state 0, 1 or 16.
inline bool ChannelIsFree(int linkState) {
    return linkState == 0 || linkState == 1 || linkState == 16;
}

// The call under a channel button: hidden for 2 characters or less and for
// "-…"; the "n:" port prefix dropped with the prefix mode.
std::string ButtonLabel(const std::string& call, bool dropPortPrefix);

}  // namespace qv
