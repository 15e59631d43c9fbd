// The control window's menu and tool-bar state rules.
#include <gtest/gtest.h>

#include "control/CommandTable.h"
#include "control/ControlLayout.h"
#include "control/ControlMenuState.h"

namespace qv {
namespace {

// Finds a tool slot by its command, so the tests do not depend on the order of kToolBar. It gives
// the first match, or -1 if there is none.
int SlotOf(int command) {
    for (int i = 0; i < kToolSlots; ++i)
        if (kToolBar[static_cast<size_t>(i)].command == command) return i;
    return -1;
}

TEST(ControlMenuState, ToolButtonsShowTheirSecondPictureWhileTheStateAsks) {
    const int connect = SlotOf(kCmdConnect), boxRead = SlotOf(kCmdBoxReadTool),
              away = SlotOf(kCmdGoAway);
    // The connect picture needs both a connection and a current channel other than 0. The mail
    // picture follows newMail alone, and the away picture needs ctxActive 2; with 1 the plain 344
    // stays.
    const struct {
        int current;
        bool connected, newMail;
        int ctx;
        int connectPic, boxReadPic, awayPic;
    } cases[] = {
        {0, false, false, 0, 312, 318, 344},
        {1, false, false, 1, 312, 318, 344},
        {1, true, false, 1, kBmpConnectConnected, 318, 344},
        {0, true, false, 1, 312, 318, 344},  // no current channel, nothing connected
        {1, false, true, 2, 312, kBmpBoxReadNewMail, kBmpGoAwayAway},
        {3, true, true, 2, kBmpConnectConnected, kBmpBoxReadNewMail, kBmpGoAwayAway},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "current " << c.current << " connected " << c.connected
                                        << " mail " << c.newMail << " ctx " << c.ctx);
        CtrlState s;
        s.current = c.current;
        s.connected = c.connected;
        s.newMail = c.newMail;
        s.ctxActive = c.ctx;
        EXPECT_EQ(CtrlToolBitmap(connect, s), c.connectPic);
        EXPECT_EQ(CtrlToolBitmap(boxRead, s), c.boxReadPic);
        EXPECT_EQ(CtrlToolBitmap(away, s), c.awayPic);
    }
    // Every other slot keeps its own picture in the busiest state.
    CtrlState busy;
    // Each state that could change a picture is set at once, so a rule reaching the wrong slot
    // shows up here.
    busy.current = 1;
    busy.connected = busy.newMail = busy.hostmode = busy.selection = true;
    busy.ctxActive = 2;
    for (int i = 0; i < kToolSlots; ++i) {
        // These three slots do change in this state and were checked above.
        if (i == connect || i == boxRead || i == away) continue;
        EXPECT_EQ(CtrlToolBitmap(i, busy), kToolBar[static_cast<size_t>(i)].bitmap) << i;
    }
}

TEST(ControlMenuState, TheStatusLineItemIsCheckedWhileSessStatEnabIsOn) {
    CtrlState s;
    // The default state has the switch off, so the mark must come from the switch and not from the
    // command alone.
    EXPECT_FALSE(CtrlItemChecked(kCmdSessionStatusLine, s));
    s.sessStatEnab = true;
    EXPECT_TRUE(CtrlItemChecked(kCmdSessionStatusLine, s));
    EXPECT_FALSE(CtrlItemChecked(kCmdPollingTimes, s));  // no rule, no mark
}

}  // namespace
}  // namespace qv
