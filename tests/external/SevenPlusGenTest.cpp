/*
 * Checks how a 7PLUS generator run is prepared, started and finished. The first test compares the
 * argument words and transfer list text built from the settings. The second runs a fake program to
 * its end, which has to clear the stored handle, extend the channel's group list and post the send
 * command. The last covers a list that cannot be written. Settings, channel table and program
 * handles are shared state, so the fixture resets them before a test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ExternalKit.h"
#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/MessageIds.h"
#include "core/TempFiles.h"
#include "services/external/Launcher.h"
#include "services/external/SevenPlusGen.h"

namespace qv::test {
namespace {

using Words = std::vector<std::string>;

class SevenPlusGenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetDefaults(1024, 768);
        ResetChannelTable(5);
        ResetPrograms();
        ResetTempFiles();
        InstallChildEndNotice();
        oldDir_ = std::filesystem::current_path();
        // oldDir_ must be read before this change. TearDown goes back before the members are
        // destroyed, so the process does not stay in the folder that work owns.
        std::filesystem::current_path(work.path());
    }
    void TearDown() override {
        std::filesystem::current_path(oldDir_);
        ResetPrograms();
    }
    FakeEnv env;
    FakePrograms fakes;
    TempDir work;

  private:
    std::filesystem::path oldDir_;
};

TEST_F(SevenPlusGenTest, ArgumentsAndTransferList) {
    Settings& s = Cfg();
    // Type 1 selects -sb with the size, type 0 further down selects -sp with the count; -y appears
    // only with the overwrite flag.
    s.p7plGenLimitType = 1;
    s.p7plGenLimitSize = 9900;
    s.p7plGenOverWrite = 1;
    EXPECT_EQ(SevenPlusGenArgs(s, "TEST.ZIP", "/qv/TMP/QV2_0003.$$$"),
              (Words{"TEST.ZIP", "-sb", "9900", "-tb", "/qv/TMP/QV2_0003.$$$", "-y"}));
    s.p7plGenLimitType = 0;
    s.p7plGenLimitAnz = 12;
    s.p7plGenOverWrite = 0;
    EXPECT_EQ(SevenPlusGenArgs(s, "my file.zip", "l"),
              (Words{"my file.zip", "-sp", "12", "-tb", "l"}));

    s.p7plGenAdress = "ALL @ WW";
    s.p7plGenTitle = "Pictures";
    s.p7plGenLTimeFlg = 0;
    s.p7plGenFooter = "73";
    EXPECT_EQ(SevenPlusTransferList(s, 1),
              "@@top\r\nSEND ALL @ WW\r\nPictures (7+ %p/%q)\r\n@@bottom\r\n73\r\n");
    s.p7plGenLTimeFlg = 1;
    s.p7plGenLTime = 30;
    // "@@top\r\n" takes 7 characters, and the SEND line with #30 and its line end takes 19.
    EXPECT_EQ(SevenPlusTransferList(s, 1).substr(7, 19), "SEND ALL @ WW #30\r\n");
}

// The fake 7PLUS writes two parts into its working folder; its end puts
// them on the channel's group list and has the list sent.
TEST_F(SevenPlusGenTest, TheGeneratorsPartsGoOntoTheGroupListWhenItEnds) {
    Settings& s = Cfg();
    s.p7plDecoder =
        fakes.Add("7plus", 0, "echo a > TEST.P01; echo b > TEST.P02; echo c > OTHER.TXT");
    s.p7plGenPath = work.File("7PLUS");
    s.TempPath = work.path() + "/";
    s.p7plGenLimitType = 1;
    s.p7plGenLimitSize = 9900;
    s.p7plGenOverWrite = 1;
    s.p7plGenXferList = 1;
    WriteFile(work.File("SEND3.GRP"), "/old/file\r\n");
    const int handle = StartSevenPlusGen("/src/TEST.ZIP", 3);
    ASSERT_NE(handle, 0);
    EXPECT_EQ(Programs().sevenPlusGen, handle);
    ASSERT_TRUE(AwaitProgramEnd(env.bus, handle));
    EXPECT_EQ(Programs().sevenPlusGen, 0);

    const std::string list = work.File("QV2_0000.$$$");
    EXPECT_EQ(fakes.Run("7plus"),
              (Words{s.p7plGenPath.str(), "/src/TEST.ZIP", "-sb", "9900", "-tb", list, "-y"}));
    EXPECT_NE(ReadFile(list).find("@@top\r\n"), std::string::npos);
    // The old entry stays first and the parts follow with their full paths; OTHER.TXT from the
    // same run is left out.
    EXPECT_EQ(ReadFile(work.File("SEND3.GRP")), "/old/file\r\n" + s.p7plGenPath.str() +
                                                    "/TEST.P01\r\n" + s.p7plGenPath.str() +
                                                    "/TEST.P02\r\n");
    const auto posts = env.bus.Take();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_TRUE(posts[0].to == ChannelWindow(3));
    EXPECT_EQ(posts[0].msg, WM_COMMAND);
    EXPECT_EQ(posts[0].mp1, static_cast<MParam>(kCmdSendGroupList));
}

TEST_F(SevenPlusGenTest, AnUnwritableListEndsTheCommand) {
    // Nothing creates missing/dir, so the list cannot be opened; the start then returns 0 and
    // stores no handle.
    Cfg().TempPath = work.File("missing/dir/");
    EXPECT_EQ(StartSevenPlusGen("/src/TEST.ZIP", 1), 0);
    ASSERT_EQ(env.ui.calls.size(), 1u);
    EXPECT_EQ(Programs().sevenPlusGen, 0);
}

}  // namespace
}  // namespace qv::test
