/*
 * Checks how received bytes become lines and what a finished line sets off: a remote command or a
 * new status text. The fixture puts a recorder in place of the remote command hook, so a test
 * feeds bytes and then compares the recorded lines. The last test covers the rules for the capture
 * folders instead, with the answers to its questions set beforehand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaptureFixture.h"
#include "core/ChannelTable.h"

namespace qv::test {
namespace {

class LineInspectorTest : public CaptureTest {
  protected:
    // The base SetUp must run first: it resets the capture hooks and would remove the recorder
    // again.
    void SetUp() override {
        CaptureTest::SetUp();
        TheCaptureHooks().remoteCommand = [this](int, std::string_view l) {
            lines.emplace_back(l);
        };
    }
    // Lines handed to the hook, in order of arrival and without their line end.
    std::vector<std::string> lines;
};

// A limit of 10 leaves 9 characters; each further one overwrites the last, so "//abcdefghijklmnop"
// ends as "//abcdef" plus "p". A limit of 0 acts like 80 and gives 79 characters. A limit of 250
// is cut by the line buffer to kLineBufSize - 1.
TEST_F(LineInspectorTest, LinesAreCutAtTheLimitKeepingTheLastCharacter) {
    struct Case {
        int lineLen;
        std::string in;
        std::string line;
    };
    const std::string longLine = "//" + std::string(300, 'x') + "E";
    const Case cases[] = {
        {10, "//abcdefghijklmnop\r", "//abcdefp"},
        {10, "//abcdefg\r", "//abcdefg"},
        {0, longLine + "\r", longLine.substr(0, 78) + "E"},
        {250, longLine + "\n", longLine.substr(0, kLineBufSize - 2) + "E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lineLen);
        Cfg().LineLen[1] = static_cast<uint8_t>(c.lineLen);
        lines.clear();
        Feed(c.in);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], c.line);
    }
}

TEST_F(LineInspectorTest, RemoteLinesOnlyFromNonMailboxWithRemoteOn) {
    // CR and LF each end a line, and the pair CR LF yields no extra command.
    Feed("//HELP\r\n//INFO\n");
    EXPECT_EQ(lines, (std::vector<std::string>{"//HELP", "//INFO"}));
    Cfg().Remote[1] = 0;
    Feed("//HELP\r");
    EXPECT_EQ(lines.size(), 2u);
    // Remote is switched on again so that only the mailbox mark can hold the next line back.
    Cfg().Remote[1] = 1;
    TheTrackingHooks().userRecordHasBoxType = [](int) { return true; };
    MarkMailboxPartner(1);  // as the main timer does each tick
    Feed("//HELP\r");
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(LineInspectorTest, FlushRequestCompletesThePartialLineOnItsOwner) {
    // No line end follows, so the text waits as a partial line.
    Feed("//partial");
    EXPECT_EQ(PartialLine(1), "//partial");
    RequestFlushLine(1);  // no V24Thread: served at once
    EXPECT_EQ(lines, (std::vector<std::string>{"//partial"}));
    EXPECT_EQ(PartialLine(1), "");
    // Channel 0 is never inspected.
    InspectByte(0, '/');
    EXPECT_EQ(PartialLine(0), "");
}

TEST_F(LineInspectorTest, NodeConnectTextBecomesViaConnected) {
    Feed("*** connected to N0FAR\r");
    EXPECT_NE(Channels().slot[1].statusText.view().find("VIACONNECTED to N0FAR"),
              std::string_view::npos)
        << Channels().slot[1].statusText.view();
    // A station that called us cannot forge it.
    Channels().slot[2].connectOrigin = kOriginPassive;
    Feed("*** connected to N0EVIL\r", 2);
    EXPECT_EQ(Channels().slot[2].statusText.view().find("N0EVIL"), std::string_view::npos);
}

}  // namespace
}  // namespace qv::test

#include "services/capture/CaptureFolders.h"

namespace qv::test {
namespace {

// Trailing separators of both kinds are dropped, but "/" must not shrink to nothing.
// AcceptCaptureDirs returns -1 when all three folders are accepted, otherwise the index of the
// refused one, and writes the normalised paths back.
TEST_F(CaptureTest, CaptureFoldersOfTheSettingsDialog) {
    EXPECT_EQ(NormalCaptureDir(""), ".");
    EXPECT_EQ(NormalCaptureDir("a\\b\\"), "a\\b");
    EXPECT_EQ(NormalCaptureDir("/x/y//"), "/x/y");
    EXPECT_EQ(NormalCaptureDir("/"), "/");
    std::array<std::string, 3> dirs{dir.File("7PLUS/"), "NEW", dir.File("AUTOBIN")};
    env.ui.answers = {UiAnswer::Yes};
    EXPECT_EQ(AcceptCaptureDirs(dirs), -1);
    EXPECT_EQ(dirs[0], dir.File("7PLUS"));
    EXPECT_TRUE(std::filesystem::is_directory("NEW"));
    // The working directory, however it is written, is refused.
    for (const char* own : {"", ".", "./", dir.path().c_str()}) {
        // The first two folders exist, so index 2 can only mean the spelling under test.
        std::array<std::string, 3> bad{dir.File("7PLUS"), dir.File("GTX"), own};
        EXPECT_EQ(AcceptCaptureDirs(bad), 2) << own;
    }
    // Creation declined.
    std::array<std::string, 3> declined{"MISSING", dir.File("GTX"), dir.File("AUTOBIN")};
    env.ui.answers = {UiAnswer::No};
    EXPECT_EQ(AcceptCaptureDirs(declined), 0);
    EXPECT_FALSE(std::filesystem::exists("MISSING"));
}

}  // namespace
}  // namespace qv::test
