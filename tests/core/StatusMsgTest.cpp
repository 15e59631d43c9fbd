/*
 * Checks the status messages, which go to a log file and to the title of the control window.
 * StatusMsg appends a line with time and code, posts a title message and leaves the title text for
 * TakeTitleText to fetch. Repeated messages are held back and written as a count, which makes the
 * clock and the flush part of what is tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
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
        // The switch and the path are global and would outlast the fixture, whose temporary
        // directory is about to go.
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
    // Both messages were posted, but the text is fetched separately and is that of the latest one.
    EXPECT_EQ(TakeTitleText(), "Quorvalink/2 - Resync failed (-6)");
}

TEST_F(StatusLogFixture, UnwritableLogStillChangesTheTitle) {
    SetStatusMsgEnabled(true);
    // The directory does not exist, so the log cannot be opened; the title must not depend on it.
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
    // The backup already there is replaced, so "older" is gone.
    EXPECT_EQ(test::ReadFile(dir.File("QVLK_MSG.BAK")), "old\n");
}

TEST_F(StatusLogFixture, RepeatsAreWrittenOnceWithACount) {
    SetStatusMsgEnabled(true);
    env.clock.Set({1997, 3, 1, 9, 5, 7, 0});
    const std::string log = dir.File("QVLK.MSG");
    // The first call writes its line at once and the other 99999 are counted. The count is written
    // when a different message arrives, and a different code is enough for that.
    for (int i = 0; i < 100000; ++i) StatusMsg("ASCII-Z LEN corrupt.", 256);
    StatusMsg("ASCII-Z LEN corrupt.", 255);  // another place: a message of its own
    StatusMsg("TNC noSync", 0);
    StatusMsg("TNC noSync", 0);
    // No other message follows the last repeat, so its count would stay pending without the flush.
    FlushStatusLog();
    EXPECT_EQ(test::ReadFile(log),
              "09:05:07 ASCII-Z LEN corrupt. (256)\n"
              "09:05:07 ASCII-Z LEN corrupt. (256) repeated 99999 times\n"
              "09:05:07 ASCII-Z LEN corrupt. (255)\n"
              "09:05:07 TNC noSync (0)\n"
              "09:05:07 TNC noSync (0) repeated 1 times\n");

    // A fault that goes on for ever writes its count once a minute.
    std::filesystem::remove(log);
    // One message a second for 180 seconds gives three lines: the first message, then a count
    // after 60 and after 120 seconds. The last message comes at second 179, just short of a third
    // count.
    for (int second = 0; second < 180; ++second) {
        StatusMsg("V24Read_N missed", 6);
        env.clock.Advance(1000);
    }
    const std::string text = test::ReadFile(log);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << text;
}

TEST_F(StatusLogFixture, ALinkAtTheLogsNameIsNotFollowed) {
    SetStatusMsgEnabled(true);
    test::WriteFile(dir.File("victim"), "precious");
    std::filesystem::create_symlink(dir.File("victim"), dir.File("QVLK.MSG"));
    StatusMsg("V24 initialized", 1);
    // The link's target must keep its content, though a message was issued under the link's name.
    EXPECT_EQ(test::ReadFile(dir.File("victim")), "precious");
}

TEST_F(StatusLogFixture, DebugTitle) {
    // This title needs no enabled messages and is posted with 0 where StatusMsg posts 1.
    DebugTitle(42);
    auto posts = env.bus.Take();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].mp1, 0);
    EXPECT_EQ(TakeTitleText(), "DEBUG int: 42");
}

}  // namespace
}  // namespace qv
