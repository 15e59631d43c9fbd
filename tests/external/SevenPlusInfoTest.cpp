#include <gtest/gtest.h>

#include "ExternalKit.h"
#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "services/external/Launcher.h"
#include "services/external/SevenPlusInfo.h"

namespace qv::test {
namespace {

using Words = std::vector<std::string>;

// A part with its 7PLUS header line: part i of n of NAME, size given.
std::string Part(int i, int n, const std::string& name, int declaredSize) {
    char line[128];
    // " go_7+. 001 of 003 NAME.EXT     0012345 2BC7 ..." with the size
    // estimate hex at position 40: size = hex / 64 * 71 + 142.
    const int hex = (declaredSize - 142) / 71 * 64;
    std::snprintf(line, sizeof line, " go_7+. %03d of %03d %-12s 0012345 %04X (7PLUS v2.1) xx\r\n",
                  i, n, name.c_str(), hex);
    return line;
}

class SevenPlusInfoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetDefaults(1024, 768);
        ResetChannelTable(5);
        ResetPrograms();
        InstallChildEndNotice();
    }
    void TearDown() override { ResetPrograms(); }
    // Writes a part whose header declares exactly the size the file gets.
    void WritePart(int i, int n, bool complete) {
        const int size = 142 + 71 * 4;
        std::string text = Part(i, n, "PIC.JPG", size);
        text.resize(static_cast<size_t>(complete ? size : size - 10), 'x');
        WriteFile(dir.File(SevenPlusPartName("PIC", i, n)), text);
    }
    FakeEnv env;
    FakePrograms fakes;
    TempDir dir;
};

TEST_F(SevenPlusInfoTest, PartsArePresentCompleteOrMissing) {
    EXPECT_EQ(SevenPlusPartName("PIC", 1, 1), "PIC.7PL");
    EXPECT_EQ(SevenPlusPartName("PIC", 11, 12), "PIC.P0B");
    WritePart(1, 3, true);
    WritePart(2, 3, false);
    SevenPlusSet set = ReadSevenPlusSet(dir.path(), "PIC", 3);
    ASSERT_EQ(set.parts.size(), 3u);
    EXPECT_EQ(set.parts[0].state, PartState::Complete);
    EXPECT_EQ(set.parts[1].state, PartState::Incomplete);
    EXPECT_EQ(set.parts[2].state, PartState::Missing);
    EXPECT_EQ(set.headerFile, "PIC.JPG");
    EXPECT_FALSE(set.AllPresent());
    EXPECT_TRUE(SevenPlusIsPicture(set));
    EXPECT_EQ(ReadSevenPlusSet(dir.path(), "PIC", 9999).partCount, kMaxSevenPlusParts);

    std::string d, base;
    int count = 0;
    ASSERT_TRUE(SevenPlusSetOfFile(dir.File("PIC.P02"), d, base, count));
    EXPECT_EQ(d, dir.path());
    EXPECT_EQ(base, "PIC");
    EXPECT_EQ(count, 3);
    WriteFile(dir.File("plain.txt"), "no header\r\n");
    EXPECT_FALSE(SevenPlusSetOfFile(dir.File("plain.txt"), d, base, count));
}

TEST_F(SevenPlusInfoTest, ACompleteSetStartsTheDecoderInItsFolder) {
    for (int i = 1; i <= 2; ++i) WritePart(i, 2, true);
    Cfg().p7plDecoder = fakes.Add("7plus");
    Cfg().p7plDecParam = "-k $";
    const SevenPlusSet set = ReadSevenPlusSet(dir.path(), "PIC", 2);
    ASSERT_TRUE(set.AllPresent());
    const int handle = StartSevenPlusDecoder(set);
    ASSERT_NE(handle, 0);
    EXPECT_EQ(Programs().sevenPlusInfo, handle);
    ASSERT_TRUE(AwaitProgramEnd(env.bus, handle));
    EXPECT_EQ(Programs().sevenPlusInfo, 0);
    EXPECT_EQ(fakes.Run("7plus"), (Words{dir.path(), "-k", dir.File("PIC")}));

    Cfg().p7plPicRexx = fakes.Add("7pview");
    Cfg().p7plPicViewer = "xdg-open";
    Cfg().p7plPicParam = "--fullscreen now";
    const int pic = StartSevenPlusPicture(set);
    ASSERT_TRUE(AwaitProgramEnd(env.bus, pic));
    EXPECT_EQ(fakes.Args("7pview"),
              (Words{dir.File("PIC"), "PIC", "PIC.JPG", "xdg-open", "--fullscreen now"}));
}

}  // namespace
}  // namespace qv::test
