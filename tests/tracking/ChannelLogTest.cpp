/*
 * Tests the capture file of a channel: opening it for append or for a fresh start, writing text
 * with CR expansion, and closing it. The path runs from the slot or an explicit argument through
 * OpenLogFile to the handle that ChannelFile returns, which WriteLogText takes. Slot(1) holds the
 * shared state, namely the shown name, the open flag and the byte count.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "TrackingFixture.h"
#include "core/MessageIds.h"
#include "tracking/ChannelLog.h"

namespace qv::test {
namespace {

class ChannelLogTest : public TrackingTest {
  protected:
    void TearDown() override {
        // An ASSERT that ends a test early leaves the file open, so it is closed here while the
        // fixture still stands.
        CloseChannelFile(1);
        TrackingTest::TearDown();
    }
};

TEST_F(ChannelLogTest, OpenAppendOrTruncateAndCountTheBytes) {
    const std::string name = dir.File("CH1.LOG");
    WriteFile(name, "old\r\n");
    Slot(1).xferFileName = name;
    Slot(1).capturedBytes = 99;
    ASSERT_TRUE(OpenLogFile(1, true));
    EXPECT_EQ(Slot(1).captureOpen, 1);
    EXPECT_EQ(Slot(1).captureKind, 0);
    EXPECT_EQ(Slot(1).capturedBytes, 0);
    EXPECT_EQ(env.bus.Count(WM_XFER_CHANGED), 1u);

    // Four characters become five bytes, because the lone CR is written as CR LF while the LF
    // passes unchanged.
    ASSERT_TRUE(WriteLogText(ChannelFile(1), 1, "a\rb\n"));
    EXPECT_EQ(Slot(1).capturedBytes, 5);  // CR counted twice
    Cfg().LogExpCR = 0;
    ASSERT_TRUE(WriteLogText(ChannelFile(1), 1, "c\r"));
    EXPECT_EQ(Slot(1).capturedBytes, 7);
    CloseChannelFile(1);
    EXPECT_EQ(Slot(1).captureOpen, 0);
    EXPECT_EQ(ReadFile(name), "old\r\na\r\nb\nc\r");

    // Opening without append empties the file even when nothing is written.
    ASSERT_TRUE(OpenLogFile(1, false));
    CloseChannelFile(1);
    EXPECT_EQ(ReadFile(name), "");
}

TEST_F(ChannelLogTest, APathLongerThanTheShownNameIsOpenedWhole) {
    // A cut name would create a wrongly named file in a parent folder.
    const std::string folder = dir.File(std::string(60, 'd'));
    std::filesystem::create_directory(folder);
    const std::string name = folder + "/" + std::string(40, 'f') + ".LOG";
    ASSERT_GT(name.size(), 79u);
    ASSERT_TRUE(OpenLogFile(1, false, name));
    EXPECT_EQ(Slot(1).xferFileName.str(), name.substr(0, 79));
    ASSERT_TRUE(WriteLogText(ChannelFile(1), 1, "x"));
    CloseChannelFile(1);
    EXPECT_EQ(ReadFile(name), "x");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST_F(ChannelLogTest, FailureIsShownAndLeavesTheSlotFree) {
    Slot(1).xferFileName = dir.File("no/such/dir/CH1.LOG");
    EXPECT_FALSE(OpenLogFile(1, true));
    EXPECT_EQ(Slot(1).captureOpen, 0);
    EXPECT_EQ(ChannelFile(1), nullptr);
    ASSERT_EQ(env.ui.calls.size(), 1u);
    EXPECT_EQ(env.ui.calls[0].caption, dir.File("no/such/dir/CH1.LOG"));
    EXPECT_FALSE(WriteLogText(nullptr, 1, "x"));
}

}  // namespace
}  // namespace qv::test
