#include <gtest/gtest.h>

#include <filesystem>

#include "core/MessageIds.h"
#include "core/StatusMsg.h"
#include "support/Fakes.h"

namespace qv {
namespace {

struct StatusLogFixture : ::testing::Test {
    test::FakeEnv env;
    test::TempDir dir;
    void SetUp() override { SetStatusLogPath(dir.File("QVLK.MSG")); }
    void TearDown() override {
        SetStatusMsgEnabled(false);
        SetStatusLogPath("QVLK.MSG");
    }
};

TEST_F(StatusLogFixture, WithoutMsgNothingIsWrittenOrPosted) {
    SetStatusMsgEnabled(false);
    StatusMsg("V24 initialized", 1);
    EXPECT_FALSE(std::filesystem::exists(dir.File("QVLK.MSG")));
    EXPECT_EQ(env.bus.Count(WM_QV_TITLE), 0u);
}

TEST_F(StatusLogFixture, WithMsgAppendsLinesAndPostsTheTitle) {
    SetStatusMsgEnabled(true);
    env.clock.Set({1997, 3, 1, 9, 5, 7, 0});
    StatusMsg("V24 initialized", 1);
    StatusMsg("Resync failed", -6);
    EXPECT_EQ(test::ReadFile(dir.File("QVLK.MSG")),
              "09:05:07 V24 initialized (1)\n09:05:07 Resync failed (-6)\n");
    auto posts = env.bus.Take();
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[1].to, (WindowId{WinRole::Control, 0}));
    EXPECT_EQ(posts[1].msg, WM_QV_TITLE);
    EXPECT_EQ(posts[1].mp1, 1);
    EXPECT_FALSE(posts[1].sent);
    EXPECT_EQ(TakeTitleText(), "Quorvalink/2 - Resync failed (-6)");
}

TEST_F(StatusLogFixture, UnwritableLogStillChangesTheTitle) {
    SetStatusMsgEnabled(true);
    SetStatusLogPath(dir.File("no/such/dir/QVLK.MSG"));
    StatusMsg("Settings saved", 0);
    EXPECT_EQ(env.bus.Count(WM_QV_TITLE), 1u);
    EXPECT_EQ(TakeTitleText(), "Quorvalink/2 - Settings saved (0)");
}

TEST_F(StatusLogFixture, BackupKeepsOneGeneration) {
    test::WriteFile(dir.File("QVLK.MSG"), "old\n");
    test::WriteFile(dir.File("QVLK_MSG.BAK"), "older\n");
    BackupStatusLog();
    EXPECT_FALSE(std::filesystem::exists(dir.File("QVLK.MSG")));
    EXPECT_EQ(test::ReadFile(dir.File("QVLK_MSG.BAK")), "old\n");
}

TEST_F(StatusLogFixture, DebugTitle) {
    DebugTitle(42);
    auto posts = env.bus.Take();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].mp1, 0);
    EXPECT_EQ(TakeTitleText(), "DEBUG int: 42");
}

}  // namespace
}  // namespace qv
