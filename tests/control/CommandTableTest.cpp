/*
 * Looks up control window commands by id with FindCtrlCommand and checks the action, channel and
 * help number found. One test compares chosen rows exactly, the other only asks that each id of a
 * long list leads to some action.
 */
#include <gtest/gtest.h>

#include <vector>

#include "control/CommandTable.h"

namespace qv {
namespace {

TEST(CommandTableTest, ActionsChannelsAndHelp) {
    // Several ids may share an action: 2030 and 2039 show channels 1 and 10, and 2107 shows
    // channel 6. For PostToCurrent the channel field carries 826, which is not a channel number.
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
        {119, CtrlAction::SettingsForm, 0, 5220},
        {181, CtrlAction::PortSettings, 0, 5224},
    };
    for (auto c : cases) {
        const CtrlCommand* cmd = FindCtrlCommand(c.id);
        // An ASSERT, because the lines below dereference the pointer.
        ASSERT_NE(cmd, nullptr) << c.id;
        EXPECT_EQ(cmd->action, c.action) << c.id;
        EXPECT_EQ(cmd->channel, c.channel) << c.id;
        EXPECT_EQ(cmd->help, c.help) << c.id;
    }
    EXPECT_EQ(FindCtrlCommand(9999), nullptr);
    EXPECT_EQ(ShowSessionCommand(5), 135);
    // Channel 11 is past the last one, and 0 stands for no command.
    EXPECT_EQ(HideSessionCommand(11), 0);
}

// Every command of the control window's dispatch table does something.
TEST(CommandTableTest, EveryCommandHasAnAction) {
    std::vector<int> ids = {110, 111, 430, 445, 549, 447, 448, 572, 573, 114, 446, 118, 538, 116,
                            442, 117, 141, 450, 451, 140, 119, 369, 55,  124, 125, 160, 821, 2132,
                            56,  121, 122, 535, 953, 188, 941, 644, 797, 966, 175, 176, 226, 823,
                            951, 189, 433, 212, 202, 211, 214, 174, 440, 223, 102, 113, 181, 182,
                            199, 490, 491, 191, 192, 187, 193, 351, 195, 352, 921, 948, 354, 186,
                            218, 575, 435, 922, 441, 924, 434, 374, 375, 376, 213, 436, 574, 432,
                            431, 438, 443, 444, 437, 439, 449, 570};
    for (int i = 0; i < 10; ++i) {
        // These two groups have consecutive ids for channels 1 to 10, so i is simply added. The
        // show and hide functions count channels from 1, hence i + 1.
        ids.push_back(2030 + i);
        ids.push_back(161 + i);
        ids.push_back(ShowSessionCommand(i + 1));
        ids.push_back(HideSessionCommand(i + 1));
    }
    for (int id : ids) {
        const CtrlCommand* cmd = FindCtrlCommand(id);
        ASSERT_NE(cmd, nullptr) << id;
        // A found row is not enough: 486 has a row with a help number, yet its action is None.
        EXPECT_NE(cmd->action, CtrlAction::None) << id;
    }
}

}  // namespace
}  // namespace qv
