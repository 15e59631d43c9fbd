/*
 * Checks the list of heard stations: recording frame headers, counting repeats, selection, display
 * order and the split between list and text pane. Record takes the part of a header before "ctl"
 * as the station's identity and moves its entry to index 0, so indexes shift with every newly
 * heard station. BuildOrder maps display rows to those indexes and is called again after the list
 * changes. Most tests use a list of their own; the one for own calls works on the global list,
 * settings and channel table.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "display/HeardList.h"
#include "support/Fakes.h"

namespace qv {
namespace {

const WallTime kT{1997, 3, 1, 12, 34, 56, 0};

// Gives a different sender for each n, so each n makes its own entry "fm N<n>CALL to CQ".
std::string H(int n) {
    return "fm N" + std::to_string(n) + "CALL to CQ ctl UI^ pid F0";
}

TEST(HeardList, RepeatedHeaderCountsAndMovesToTop) {
    HeardList l;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(l.Record("fm DL1AAA to CQ via DB0X* ctl UI pid F0", kT, false));
    EXPECT_EQ(l.Entry(0).frames, 3);
    EXPECT_EQ(l.Entry(0).header.view(), "fm DL1AAA to CQ via DB0X*");
    EXPECT_EQ(l.Entry(0).time.view(), "12:34:56");
    l.Record("fm DL2BBB to CQ ctl UI pid F0", kT, false);
    EXPECT_EQ(l.Entry(1).frames, 3);
    EXPECT_EQ(l.Entry(0).frames, 1);
    // Letter case does not make a new station.
    l.Record("FM dl1aaa TO cq VIA db0x* CTL UI", kT, false);
    EXPECT_EQ(l.Entry(0).frames, 4);
    EXPECT_EQ(l.Entry(1).frames, 1);
}

// Without the "ctl" mark there is no end of the header to cut at, so the call fails and does not
// even mark the list as changed.
TEST(HeardList, WithoutCtlNothingIsRecorded) {
    HeardList l;
    EXPECT_FALSE(l.Record("fm DL1AAA to CQ pid F0", kT, false));
    EXPECT_EQ(l.Entry(0).frames, 0);
    EXPECT_FALSE(l.Changed());
}

TEST(HeardList, FullListDropsOldestAndNewEntryIsUnselected) {
    HeardList l;
    for (int i = 0; i < 9; ++i) l.Record(H(0), kT, false);  // the oldest has many frames
    // The 49 other stations push the first one down to index 49, the last place in a list of 50.
    for (int i = 1; i < 50; ++i) l.Record(H(i), kT, false);
    ASSERT_EQ(l.Entry(49).frames, 9);
    l.Select(49);
    // Age decides, not the count: the entry with 9 frames goes. The new one must not inherit its
    // selection.
    l.Record(H(100), kT, true);
    EXPECT_EQ(l.Entry(0).frames, 1);
    EXPECT_EQ(l.Entry(0).selected, 0);
    EXPECT_EQ(l.Entry(0).own, 1);
    EXPECT_EQ(l.Selected(), -1);  // the selected one was dropped
    EXPECT_EQ(l.BuildOrder(false), 50);
    l.Record(H(0), kT, false);  // comes back as new
    EXPECT_EQ(l.Entry(0).frames, 1);
}

TEST(HeardList, SelectionFollowsItsEntry) {
    HeardList l;
    l.Record(H(1), kT, false);
    l.Record(H(2), kT, false);
    // The later H(2) is at index 0, so H(1) is at index 1; hearing it again brings both the entry
    // and its selection to 0.
    l.Select(1);  // H(1)
    l.Record(H(1), kT, false);
    EXPECT_EQ(l.Selected(), 0);
    std::string c1, c2;
    ASSERT_TRUE(l.Calls(c1, c2));
    EXPECT_EQ(c1, "N1CALL");
    EXPECT_EQ(c2, "CQ");
    l.Select(-1);
    EXPECT_FALSE(l.Calls(c1, c2));
}

// The header has 54 characters before "ctl" and is shortened to 45 plus three dots, 48 in all.
TEST(HeardList, LongHeaderIsCut) {
    HeardList l;
    std::string via = "fm DL1AAA to CQ via DB0AAA DB0BBB DB0CCC DB0DDD DB0EEE";
    l.Record(via + " ctl UI", kT, false);
    EXPECT_EQ(l.Entry(0).header.view(), via.substr(0, 45) + "...");
}

TEST(HeardList, OrderByFramesKeepsIndexOrderOnTies) {
    HeardList l;
    l.Record(H(1), kT, false);
    l.Record(H(2), kT, false);
    l.Record(H(3), kT, false);
    l.Record(H(3), kT, false);  // order now 3(2) 2(1) 1(1)
    ASSERT_EQ(l.BuildOrder(true), 3);
    EXPECT_EQ(l.Entry(l.EntryAtRow(0)).frames, 2);
    EXPECT_EQ(l.EntryAtRow(1), 1);
    EXPECT_EQ(l.EntryAtRow(2), 2);
    // Recording moves the entry to the front, so the row order has to be built again. Two entries
    // now have 2 frames, and the tie leaves the lower index first.
    l.Record(H(1), kT, false);  // 1(2) 3(2) 2(1)
    l.BuildOrder(true);
    EXPECT_EQ(l.EntryAtRow(0), 0);
    EXPECT_EQ(l.EntryAtRow(1), 1);
    EXPECT_EQ(l.RowText(0, true), " 12:34:56      2  fm N1CALL to CQ");
    EXPECT_EQ(l.RowText(0, false), "      2  fm N1CALL to CQ");
}

TEST(HeardList, ClearEmptiesEverything) {
    HeardList l;
    l.Record(H(1), kT, false);
    // Reset here so that the flag seen below can only come from Clear.
    l.ClearChanged();
    l.Clear();
    EXPECT_TRUE(l.Changed());
    EXPECT_EQ(l.BuildOrder(false), 0);
}

// The first character has weight 0 and adds nothing. In "ab" the 'b' counts as 'B', code 66, which
// gives 2 * 1 * 66 = 132.
TEST(HeardList, KeyIsCaseBlindPositionWeightedSum) {
    EXPECT_EQ(HeardKey("a"), 0);
    EXPECT_EQ(HeardKey("ab"), 2 * 1 * 'B');
    EXPECT_EQ(HeardKey("fm x"), HeardKey("FM X"));
}

TEST(HeardList, OwnCallsOfTheChannelsOrWithOneGlobalCallTheMonitors) {
    test::FakeEnv env;
    ResetChannelTable(3);
    SetDefaults(1024, 768);
    ClearMheard();
    Channels().slot[0].ownCall = "N0MON";
    Channels().slot[2].ownCall = "n0two";
    // With 0 the own call of any channel counts, as sender or destination, whatever its letter
    // case and with or without a suffix such as "-1".
    Cfg().MyClGlobal = 0;
    RecordHeard("fm N0TWO-1 to CQ ctl UI^");
    RecordHeard("fm N0XYZ to N0MON ctl UI^");
    RecordHeard("fm N0XYZ to CQ ctl UI^");
    // The newest entry is at index 0, so the first recorded header is at 2.
    EXPECT_EQ(Mheard().Entry(2).own, 1);
    EXPECT_EQ(Mheard().Entry(1).own, 1);
    EXPECT_EQ(Mheard().Entry(0).own, 0);
    Cfg().MyClGlobal = 1;
    // The header is already listed as own. Now only the call in slot 0 counts, and recording it
    // again must also clear the mark.
    RecordHeard("fm N0TWO-1 to CQ ctl UI^");
    EXPECT_EQ(Mheard().Entry(0).own, 0);
}

// A double click closes an open text pane (60 to 0) and opens a closed one at the default. A
// dragged divider gives the text pane's share in percent, held between 10 and 90: list height 40
// of 100 leaves 60, and 2 of 100 leaves 98, cut to 90. The result -1 means no usable split, as for
// a total height of 9; a text height of 5 in 100 also gives -1 instead of being raised to 10.
TEST(HeardSplit, DoubleClickAndDividerDrag) {
    struct {
        int split, def, want;
    } clicks[] = {{60, 60, 0}, {0, 60, 60}, {100, 75, 0}};
    for (auto c : clicks) EXPECT_EQ(HeardDoubleClickSplit(c.split, c.def), c.want);
    EXPECT_EQ(SplitFromListHeight(95, 100), 10);  // text pane dragged to 5 %
    EXPECT_EQ(SplitFromListHeight(40, 100), 60);
    EXPECT_EQ(SplitFromListHeight(2, 100), 90);
    EXPECT_EQ(SplitFromListHeight(5, 9), -1);
    EXPECT_EQ(SplitFromTextHeight(5, 100), -1);
    EXPECT_EQ(SplitFromTextHeight(30, 200), 15);
}

}  // namespace
}  // namespace qv
