/*
 * Checks three stages of the settings: the key table has no key twice, SetDefaults fills the
 * defaults from the screen size and the working directory, and InitChannelTableFromSettings
 * carries them into the channel table, forcing unusable values into range. Cfg() and Channels()
 * are shared by the whole process, so each test that reads them first calls SetDefaults, and the
 * channel test also resets the table. Values a test wants changed must be set after SetDefaults
 * and before InitChannelTableFromSettings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "config/Settings.h"
#include "config/SettingsTable.h"
#include "core/ChannelTable.h"
#include "core/FileOps.h"
#include "support/Fakes.h"

namespace qv {
namespace {

TEST(SettingsTable, KeysAreUniqueAndCounted) {
    std::set<std::string> keys;
    int sections = 0;
    for (const KeyDef& k : KeyTable()) {
        if (k.kind == IniKind::Section) {
            ++sections;
            continue;
        }
        // Rows with a channel scope stand for several keys, so the channel 1 form is compared. A
        // Channel row thus cannot clash with a Global row of the same text.
        std::string key = k.key;
        if (k.scope == KeyScope::Channel) key = "S1" + key;
        if (k.scope == KeyScope::MyClChannel) key += "1";
        // insert() reports false in second for a key already in the set, and the message then
        // names that key.
        EXPECT_TRUE(keys.insert(key).second) << key;
    }
    // Every key of the file once (the Mon and S<h> forms of a per-window
    // key are rows of their own), SerDevName and the three ignored keys.
    EXPECT_EQ(KeyCount(), 494);
    EXPECT_EQ(sections, 34);
}

struct ScreenCase {
    int width;
    const char* edFnt;
    const char* stdFnt;
    const char* sessMenu;
    int small;
};

TEST(SetDefaults, ScreenDependentDefaults) {
    // 1000 and 1001 straddle the change of fonts, 999 and 1000 the change of tool buttons. The two
    // limits differ by one: at exactly 1000 the smaller fonts go with the large buttons.
    const ScreenCase cases[] = {
        {1280, "6.System VIO", "10.System VIO", "10.System VIO", 0},
        {1001, "6.System VIO", "10.System VIO", "10.System VIO", 0},
        {1000, "4.System VIO", "6.System VIO", "4.System VIO", 0},
        {999, "4.System VIO", "6.System VIO", "4.System VIO", 1},
        {640, "4.System VIO", "6.System VIO", "4.System VIO", 1},
    };
    for (const ScreenCase& c : cases) {
        SetDefaults(c.width, 768);
        const Settings& s = Cfg();
        EXPECT_EQ(s.EdFnt, c.edFnt) << c.width;
        EXPECT_EQ(s.Fnt[1], c.edFnt) << c.width;
        EXPECT_EQ(s.Fnt[10], c.edFnt) << c.width;
        EXPECT_EQ(s.Fnt[0], "2.System VIO") << c.width;  // MonFnt
        EXPECT_EQ(s.StdFnt, c.stdFnt) << c.width;
        EXPECT_EQ(s.SessFntMenu, c.sessMenu) << c.width;
        EXPECT_EQ(s.ToolButtonSmall, c.small) << c.width;
        // Integer division: 1001 gives 100 and 999 gives 99.
        EXPECT_EQ(s.CtxWakeUpDelta, c.width / 10) << c.width;
        // This comes to 28 for small and 40 for large buttons, the same heights LayoutToolBar must
        // return.
        EXPECT_EQ(s.ToolBarHeight, 6 + (c.small ? 22 : 34)) << c.width;
    }
}

TEST(SetDefaults, PerWindowAndSpecialDefaults) {
    SetDefaults(1280, 1024);
    const Settings& s = Cfg();
    // Index 0 is the monitor and the channels start at 1, so neighbouring elements may differ on
    // purpose: BufSize is 500 for the monitor, then 1500, 1000 and 200.
    EXPECT_EQ(s.Show[0], 8);
    EXPECT_EQ(s.Show[1], 8);
    EXPECT_EQ(s.Show[2], 0);
    EXPECT_EQ(s.BufSize[0], 500);
    EXPECT_EQ(s.BufSize[1], 1500);
    EXPECT_EQ(s.BufSize[2], 1000);
    EXPECT_EQ(s.BufSize[3], 200);
    EXPECT_EQ(s.BufSize[10], 200);
    EXPECT_EQ(s.TimStdby[0], 10);
    EXPECT_EQ(s.TimStdby[2], 60);
    EXPECT_EQ(s.TimStdby[7], 100);
    EXPECT_EQ(s.ColLogInfo[0], 12);  // MonColHeader
    EXPECT_EQ(s.AutoClose[1], 0);
    EXPECT_EQ(s.AutoClose[2], 1);
    EXPECT_EQ(s.PacLen[5], 254);
    EXPECT_EQ(s.MonBinMaxCh, 165);
    EXPECT_EQ(s.Puls1FillChar, 219);
    EXPECT_EQ(s.BaseLnD[2], 1);
    EXPECT_EQ(s.BaseLnD[3], 2);
    EXPECT_EQ(s.BaseLnD[7], 2);
    EXPECT_EQ(s.BaseLnD[13], 1);
    EXPECT_EQ(s.Tbact_EXIT, 1);
    EXPECT_EQ(s.Tbact_CONNECT, 0);
    EXPECT_EQ(s.Tbact_GOAWAY, 1);
    EXPECT_EQ(s.p7plLastSess, 1);
    EXPECT_EQ(s.p7plGenFooter, "Err-Files bitte an mich,\r73 de %y\rnnnn");
    EXPECT_EQ(s.MmrFromToken2, "de ");
    EXPECT_EQ(s.TncPipeName, "\\PIPE\\TFKISS");
    EXPECT_EQ(s.SerDevName, "");
    // The expected paths add no separator, so it has to come with CurrentDir().
    EXPECT_EQ(s.p7plPath, CurrentDir() + "7PLUS");
    EXPECT_EQ(s.TempPath, CurrentDir() + "TMP");
    EXPECT_EQ(s.ScreenResX, 1280);
    EXPECT_EQ(s.ScreenResY, 1024);
    EXPECT_EQ(s.BoxPrefixCount, 7);
    EXPECT_EQ(s.BoxPrefix[6], "OE9X");
    EXPECT_EQ(s.PipeMode, 0);
}

// A directory paths of the defaults do not fit in: the bare name, which
// names the same place, instead of a path cut off somewhere else.
TEST(SetDefaults, WorkingDirectoryTooLongForThePaths) {
    test::TempDir dir;
    const std::string deep = dir.File(std::string(80, 'd'));
    std::filesystem::create_directory(deep);
    // The working directory belongs to the whole process, so it is put back as soon as SetDefaults
    // has read it, before anything is compared.
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(deep);
    SetDefaults(1280, 1024);
    std::filesystem::current_path(old);
    const Settings& s = Cfg();
    using Path = std::pair<std::string_view, std::string_view>;
    for (const auto& [got, want] : {Path{s.p7plPath.view(), "7PLUS"},
                                    {s.AutoBinPath.view(), "AUTOBIN"},
                                    {s.TempPath.view(), "TMP"},
                                    {s.MmrSaveBlockPthA.view(), "MAILS"},
                                    {s.RemWritePath.view(), "REMOTE"}})
        EXPECT_EQ(got, want);
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST(InitChannelTable, StartValuesFromTheSettings) {
    // The 4 includes the monitor's slot, so channels 1 to 3 are in effect. That is why ChannelAnz
    // ends at 3 and slot 4 keeps its empty call.
    ResetChannelTable(4);
    SetDefaults(1280, 1024);
    Settings& s = Cfg();
    s.MyCl[0] = "DL1ABC";
    s.MyCl[1] = "DL1ABC-1";
    s.MyCl[2] = "AB";  // too short: takes the monitor's call
    s.PosX[1] = 20;
    s.SizX[1] = 500;
    s.SizY[1] = 300;
    s.Show[1] = 8;
    s.SizX[2] = 500;  // height 0: placed afresh
    s.Show[2] = 8;
    // Out-of-range numbers go to the nearest limit: 20000 lines become 10000 and -5 becomes 0,
    // while packet lengths 0 and 300 become 1 and 255. 128 is in range and stays.
    s.BufSize[0] = 20000;
    s.BufSize[1] = -5;
    s.PacLen[1] = 0;
    s.PacLen[2] = 300;
    s.PacLen[3] = 128;
    s.ChannelAnz = 0;  // not usable: the count in effect is kept for the next start
    InitChannelTableFromSettings();
    const ChannelTable& t = Channels();
    EXPECT_EQ(t.slot[0].ownCall, "DL1ABC");
    EXPECT_EQ(t.slot[1].ownCall, "DL1ABC-1");
    EXPECT_EQ(t.slot[2].ownCall, "DL1ABC");
    // Corrections are also written back to the settings, as for the call here and for SizY[2] and
    // BufSize[0] below, so both places agree.
    EXPECT_EQ(s.MyCl[2], "DL1ABC");
    EXPECT_EQ(t.slot[1].placement.x, 20);
    EXPECT_EQ(t.slot[1].placement.cx, 500);
    EXPECT_EQ(t.slot[1].placement.show, 8);
    // The fresh place brings its own show value of 0, which replaces the 8 set above.
    const WindowPlacement fresh{10, 10, 440, 250, 0};
    EXPECT_EQ(t.slot[2].placement.x, fresh.x);
    EXPECT_EQ(t.slot[2].placement.cx, fresh.cx);
    EXPECT_EQ(t.slot[2].placement.cy, fresh.cy);
    EXPECT_EQ(t.slot[2].placement.show, 0);
    EXPECT_EQ(s.SizY[2], 250);
    EXPECT_EQ(t.slot[0].placement.cx, 0);  // the monitor keeps its stored place
    EXPECT_EQ(t.slot[0].bufLines, 10000);
    EXPECT_EQ(s.BufSize[0], 10000);
    EXPECT_EQ(t.slot[1].bufLines, 0);
    EXPECT_EQ(t.slot[2].bufLines, 1000);
    EXPECT_EQ(t.slot[1].maxPacketLength, 1);
    EXPECT_EQ(t.slot[2].maxPacketLength, 255);
    EXPECT_EQ(t.slot[3].maxPacketLength, 128);
    EXPECT_EQ(s.ChannelAnz, 3);
    EXPECT_EQ(t.slot[4].ownCall, "");  // beyond the slots in effect: untouched
}

}  // namespace
}  // namespace qv
