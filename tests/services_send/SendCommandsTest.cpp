// The session-window commands that start sends, with dialogs that answer as
// told.
#include <gtest/gtest.h>

#include "SendFixture.h"
#include "control/SendCommands.h"
#include "services/send/GroupList.h"
#include "services/send/TextSend.h"

namespace qv::test {
namespace {

// Runs RunSendCommand against dialogs that return preset answers instead of opening, then looks at
// the send state, the queued frames and the recorded boxes. The fake also notes SendDialogChannel
// while it is being asked, because that value is set only for the duration of the send dialog. The
// last test needs no channel and checks the texts that the dialogs show.
struct FakeDialogs final : ISendDialogs {
    bool SendDialog(int channel, SendChoice& choice) override {
        openFor = SendDialogChannel();
        choice.type = type;
        choice.goTextTitle = "T";
        (void)channel;
        return answer;
    }
    int ProgressDialog(int) override { return progress; }
    bool GroupDialog(int, GroupDialogResult& r) override {
        r = group;
        return answer;
    }
    int PhraseSelection(int) override { return phrase; }
    void LengthDialog(int) override {}
    bool answer = true;
    int type = kTypeText, progress = kProgressOk, phrase = -1, openFor = -1;
    GroupDialogResult group;
};

class SendCommands : public SendTest {
  protected:
    FakeDialogs dialogs;
};

TEST_F(SendCommands, NamedFileOpensTheSendDialogAndStartsTheChosenSend) {
    SendChoiceOf(1).fileName = dir.File("GONE.TXT");
    // A missing file still counts as a handled command: it returns true, shows a box with the file
    // name and starts nothing.
    EXPECT_TRUE(RunSendCommand(1, kCmdSendNamedFile, true, dialogs));
    ASSERT_EQ(env.ui.calls.size(), 1u);
    EXPECT_EQ(env.ui.calls[0].caption, dir.File("GONE.TXT"));
    EXPECT_FALSE(SendRunning(1));

    SendChoiceOf(1).fileName = File("G.TXT", "x\n");
    dialogs.type = kTypeGoText;
    EXPECT_TRUE(RunSendCommand(1, kCmdSendNamedFile, true, dialogs));
    EXPECT_EQ(dialogs.openFor, 1) << "the send dialog channel is set meanwhile";
    EXPECT_EQ(SendDialogChannel(), 0);
    EXPECT_EQ(Channels().slot[1].sendMode, kSendGoText);
    // The title filled in by the fake dialog ends up in the first frame of the go-text send.
    EXPECT_EQ(Take().front().body, " go_text. T\r");
}

TEST_F(SendCommands, ProgressStopSetsTheIntervalToTheCountPlusOne) {
    // At 1 byte/s a chunk waits thousands of ticks; the stop waits for the
    // count to pass count + 1, wherever in the interval it came.
    Cfg().SendRate[1] = 1;
    // The stop is tried right after the first chunk and again 30 ticks later. If the count stands
    // at 30, the interval becomes 31: the next tick reaches 31 and the send still runs, the one
    // after gives 32 and ends it.
    for (int ticksBefore : {0, 30}) {
        ASSERT_TRUE(StartTextSend(File("P.TXT", std::string(5000, 'p')), 1, {}));
        for (int i = 0; i < 11; ++i) PaceSend(1);
        ASSERT_FALSE(Data(Take()).empty()) << "first chunk";
        for (int i = 0; i < ticksBefore; ++i) PaceSend(1);
        dialogs.progress = kProgressStop;
        RunSendCommand(1, kCmdSendProgress, true, dialogs);
        PaceSend(1);
        EXPECT_TRUE(SendRunning(1)) << ticksBefore;
        PaceSend(1);
        EXPECT_FALSE(SendRunning(1)) << ticksBefore;
        ASSERT_FALSE(Timed().empty());
        EXPECT_NE(Timed().back().text.find("abgebrochen"), std::string::npos);
        // Empties the queue, so that the next round's first-chunk check cannot be met by frames of
        // this one.
        Take();
    }
}

TEST_F(SendCommands, PhrasesGoOutEchoedOnlyWhenInputIsAllowed) {
    File("QVLK.FL2", "hello %C\n");
    // Command 902 sends phrase 2. The third argument tells whether input is allowed; with false
    // nothing is queued.
    RunSendCommand(1, 902, false, dialogs);
    EXPECT_TRUE(Take().empty());
    RunSendCommand(1, 902, true, dialogs);
    EXPECT_EQ(Data(Take()), "hello N0CALL\r");
    EXPECT_NE(Window().find("hello N0CALL"), std::string::npos);
    // Picking phrase 2 in the selection dialog sends the same text as its direct command.
    dialogs.phrase = 2;
    RunSendCommand(1, kCmdPhraseSelect, true, dialogs);
    EXPECT_EQ(Data(Take()), "hello N0CALL\r");
}

TEST_F(SendCommands, GroupSendWritesTheListAndStartsItsFirstFile) {
    Cfg().SendRate[1] = 1000;
    const std::string a = File("A.TXT", "a\n"), b = File("B.TXT", "b\n");
    dialogs.group = {{a, b}, true};
    RunSendCommand(1, kCmdGroupSend, true, dialogs);
    EXPECT_TRUE(SendRunning(1));
    // A.TXT left the stored list when its send started; B.TXT stays there until its turn, and
    // RunToEnd then sends both.
    EXPECT_EQ(ReadGroupList(1), std::vector<std::string>{b});
    EXPECT_EQ(Data(RunToEnd()), "a\rb\r");
}

TEST(SendDialogTexts, PreviewAndGroupLines) {
    TempDir dir;
    WriteFile(dir.File("b"), std::string("AB\x01\x7f", 4));
    // The hex part is padded to 48 characters (11 plus 37), which is 16 bytes at three each. In
    // the text part 01 becomes a point, while 7F is kept.
    EXPECT_EQ(SendPreview(dir.File("b"), true),
              "41 42 01 7F" + std::string(37, ' ') + " AB.\x7f\n");
    // The name is cut to the width of 8, which loses "TXT", and the size follows right-aligned.
    EXPECT_EQ(GroupListLine("/x/NAME.TXT", 1234, 8), "/x/NAME.   1234");
    // The GoText title a send dialog proposes: the 8.3 name, a name without
    // a point keeping its base.
    EXPECT_EQ(DefaultGoTextTitle("/home/op/my notes.text"), "MYNOTES.TEX");
    EXPECT_EQ(DefaultGoTextTitle("/home/op/readme"), "README");
}

}  // namespace
}  // namespace qv::test
