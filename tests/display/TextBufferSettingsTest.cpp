/*
 * Checks how per-channel settings end up in the channel's text buffer, and how single settings are
 * gathered into small policy structures. InitChannelBuffer reads the entries at the channel's
 * index, applies the limits and copies in the chosen code table. Code tables and channel buffers
 * are reached through global accessors, so the first test puts them back at its end.
 */
#include <gtest/gtest.h>

#include <memory>

#include "BufferFixture.h"
#include "display/CodeTable.h"
#include "display/TextBufferSettings.h"

namespace qv {
namespace {

TEST(TextBufferSettings, ChannelSettingsReachTheBuffer) {
    auto s = std::make_unique<Settings>();
    // Channel 0 asks for more than the maximum in both values and gets the maximum, while channel
    // 3 leaves LineLen at 0 and gets the default.
    s->BufSize[0] = 50000;
    s->LineLen[0] = 200;
    s->ColRxFore[0] = -1;
    s->ColTxFore[0] = 1;
    s->ColStatus[0] = 2;
    s->ColLogInfo[0] = 12;  // MonColHeader
    s->ColBack[0] = 15;
    s->Fnt[0] = "2.System VIO";
    s->BlockScroll = 0;
    s->BufSize[3] = 200;
    s->LineLen[3] = 0;
    s->ColReadMsg[3] = 8;
    // Table numbers count from 1, so 2 means CodeTables()[1]; channel 0 ends with codeNr 0.
    s->CodeNr[3] = 2;
    CodeTables()[1].name = "Two";
    CodeTables()[1].loaded = 1;
    // An identity map with one change, so exactly one letter of the text below shows that this
    // table was used.
    for (int i = 0; i < 256; ++i) CodeTables()[1].map[i] = static_cast<uint8_t>(i);
    CodeTables()[1].map['a'] = 'b';

    ASSERT_EQ(InitChannelBuffer(0, *s), 0);
    const TextBuffer& m = ChannelBuffer(0);
    EXPECT_EQ(m.capacity, kBufferLinesMax);
    EXPECT_EQ(m.lineLen, kLineTextMax);
    EXPECT_EQ(m.colours[kColInfo], 12);
    EXPECT_EQ(m.colours[3], 0);
    EXPECT_EQ(m.blockScroll, 0);
    EXPECT_EQ(m.font, "2.System VIO");
    EXPECT_EQ(m.codeNr, 0);

    ASSERT_EQ(InitChannelBuffer(3, *s), 0);
    TextBuffer& b = ChannelBuffer(3);
    EXPECT_EQ(b.capacity, 200);
    EXPECT_EQ(b.lineLen, kDefaultLineLen);
    EXPECT_EQ(b.colours[kColReadMsg], 8);
    EXPECT_EQ(b.codeTableName, "Two");
    AddCharToBuf(NoView(), 3, b, "abc", kColRx, false);
    EXPECT_EQ(test::Line(b, 0), "bbc");

    // Other tests in the same process see these objects too, so the table is emptied and both
    // buffers shrink to one line.
    CodeTables()[1] = CodeTable{};
    InitBuffer(ChannelBuffer(0), 1);
    InitBuffer(ChannelBuffer(3), 1);
}

TEST(TextBufferSettings, Bundles) {
    auto s = std::make_unique<Settings>();
    s->FixCrsrFlg = 1;
    s->FixCrsrLines = 7;
    s->BrokenScrolling = 1;
    s->BoxCmdRead = "RD";
    s->BoxCmdTransfer = "SEND";
    FollowPolicy f = FollowPolicyFrom(*s);
    EXPECT_TRUE(f.fixCursor);
    EXPECT_EQ(f.fixCursorLines, 7);
    EXPECT_TRUE(f.brokenScrolling);
    BoxCommands c = BoxCommandsFrom(*s);
    EXPECT_EQ(c.read, "RD");
    EXPECT_EQ(c.transfer, "SEND");
}

}  // namespace
}  // namespace qv
