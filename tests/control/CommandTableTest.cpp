#include <gtest/gtest.h>

#include "control/CommandTable.h"

namespace qv {
namespace {

TEST(CommandTableTest, ActionsChannelsAndHelp) {
    struct {
        int id;
        CtrlAction action;
        int channel, help;
    } cases[] = {
        {2030, CtrlAction::ShowSession, 1, 5217},
        {2039, CtrlAction::ShowSession, 10, 5217},
        {2107, CtrlAction::ShowSession, 6, 5217},
        {127, CtrlAction::HideSession, 1, 5218},
        {2120, CtrlAction::HideSession, 10, 5218},
        {161, CtrlAction::RefreshSession, 1, 5219},
        {55, CtrlAction::ShowMonitor, 0, 5207},
        {124, CtrlAction::ShowMonitor, 0, 5207},
        {440, CtrlAction::Quit, 0, 5203},
        {223, CtrlAction::Quit, 0, 5203},
        {195, CtrlAction::HostmodeResync, 0, 5266},
        {351, CtrlAction::HostmodeStart, 0, 5226},
        {193, CtrlAction::HostmodeCheck, 0, 0},
        {191, CtrlAction::MonitorOn, 0, 5228},
        {437, CtrlAction::PostToCurrent, 826, 5265},
        {486, CtrlAction::None, 0, 5194},
        {119, CtrlAction::NotBuiltYet, 0, 5220},
        {181, CtrlAction::PortSettings, 0, 5224},
    };
    for (auto c : cases) {
        const CtrlCommand* cmd = FindCtrlCommand(c.id);
        ASSERT_NE(cmd, nullptr) << c.id;
        EXPECT_EQ(cmd->action, c.action) << c.id;
        EXPECT_EQ(cmd->channel, c.channel) << c.id;
        EXPECT_EQ(cmd->help, c.help) << c.id;
    }
    EXPECT_EQ(FindCtrlCommand(9999), nullptr);
    EXPECT_EQ(ShowSessionCommand(5), 135);
    EXPECT_EQ(HideSessionCommand(11), 0);
}

}  // namespace
}  // namespace qv
