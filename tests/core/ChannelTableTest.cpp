/*
 * Turns configured channel counts into slot counts and checks what a slot holds right after a
 * reset. The table is shared, so the second test puts five slots back.
 */
#include <gtest/gtest.h>

#include "core/ChannelTable.h"

namespace qv {
namespace {

TEST(ChannelTable, SlotCountFromChannelAnz) {
    struct Case {
        long anz;
        int slots;
    };
    // One slot is added for channel 0, so 4 gives 5; 0, -1 and 11 fall back to 5.
    for (auto c : {Case{0, 5}, Case{1, 2}, Case{4, 5}, Case{10, 11}, Case{11, 5}, Case{-1, 5}})
        EXPECT_EQ(SlotCountFor(c.anz), c.slots) << c.anz;
}

TEST(ChannelTable, StartValues) {
    ResetChannelTable(11);
    ChannelTable& t = Channels();
    EXPECT_EQ(SlotCount(), 11);
    EXPECT_EQ(t.slot[10].statusText, "(10) UNKNOWN");
    EXPECT_EQ(t.slot[10].windowTitle, "(10) UNKNOWN");
    EXPECT_EQ(t.slot[3].call, "----");
    EXPECT_EQ(t.slot[3].rawLinkReply, "0 0 0 0 0 16");
    EXPECT_EQ(t.slot[3].shownLinkReply, "-");
    EXPECT_EQ(t.slot[3].link.LinkState, 16);
    EXPECT_EQ(t.slot[3].link.PreviousState, 17);
    EXPECT_EQ(t.slot[1].startupQuery, 1);
    EXPECT_EQ(t.slot[0].startupQuery, 0);
    // Slots run from 0 to 10 here, so 11 is already outside.
    EXPECT_FALSE(IsSlot(11));
    EXPECT_FALSE(IsSlot(255));
    ResetChannelTable(5);
}

}  // namespace
}  // namespace qv
