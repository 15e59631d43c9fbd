// The control window's two password tool buttons follow the box type of
// the current channel's station: enabled only for a scheme it has.
#include <gtest/gtest.h>

#include <QToolButton>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/ResString.h"
#include "display/SessionNotice.h"
#include "display/TextBuffer.h"
#include "gui/ControlWindow.h"
#include "gui/GuiDriver.h"
#include "gui/QtWindowBus.h"
#include "services/lists/BoxTypes.h"
#include "services/lists/StationRecord.h"

namespace qv {
namespace {

// Gives channel 1 one station record after another and checks which of the two password buttons
// UpdateToolBar() enables. The answer depends on the record's kind and on its box type, which is
// looked up in the shared type table, so table, bus and settings are filled before the window is
// built. The shared record and table are emptied at the end for the tests that follow.
TEST(PasswordButtons, FollowTheStationsBoxType) {
    test::EnsureApp();
    LoadResourceCatalogue("QV_N001");
    ResetChannelTable(3);
    SetDefaults(1280, 1024);
    for (int ch = 0; ch < 3; ++ch) InitBuffer(ChannelBuffer(ch), 20);
    Settings& s = Cfg();
    s.TaskBarActive = 1;
    s.Tbact_SENDPWSYS = 1;
    s.Tbact_SENDPWUSR = 1;
    gui::QtWindowBus bus;
    TheEnv().bus = &bus;
    // A box type is a position in this table: type 0 is the first entry and enables only the first
    // button, type 1 the second. Type 7 lies behind the two entries and enables neither.
    TheBoxTypes().types = {{1, 0, false, "position only"}, {0, 3, false, "date only"}};
    gui::ControlWindow control;
    QToolButton* sys = control.findChild<QToolButton*>(QStringLiteral("Tool_SENDPWSYS"));
    QToolButton* usr = control.findChild<QToolButton*>(QStringLiteral("Tool_SENDPWUSR"));
    ASSERT_TRUE(sys && usr);
    struct Case {
        ListKind kind;
        int boxType;
        bool sys, usr;
    } cases[] = {
        {ListKind::Box, 0, true, false},
        {ListKind::Box, 1, false, true},
        {ListKind::Box, 7, false, false},   // no such type
        {ListKind::User, 0, false, false},  // a person, not a box
    };
    CurrentChannel() = 1;
    for (const Case& c : cases) {
        StationRecord& r = ChannelRecord(1);
        // Each case starts from an empty record, so nothing of the case before counts.
        ClearRecord(r);
        r.kind = c.kind;
        r.boxType = c.boxType;
        control.UpdateToolBar();
        EXPECT_EQ(sys->isEnabled(), c.sys) << c.boxType;
        EXPECT_EQ(usr->isEnabled(), c.usr) << c.boxType;
    }
    ClearRecord(ChannelRecord(1));
    TheBoxTypes().types.clear();
    ResetEnv();
}

}  // namespace
}  // namespace qv
