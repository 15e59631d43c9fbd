// The editor's commands over a field that is a string, and dialogs that
// answer as told.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "config/Settings.h"
#include "control/EditorCommands.h"
#include "control/SendCommands.h"
#include "core/ChannelTable.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "display/EditorText.h"
#include "link/TxQueue.h"
#include "services/send/SendChoice.h"
#include "services/send/SendState.h"
#include "support/Fakes.h"

namespace qv::test {
namespace {

// An editor window made of plain members: the commands work through the interface, while the tests
// set and read the strings directly. The font and colour dialogs accept with fixed values, and the
// counters and the list of passed commands record what was called.
struct Field final : IEditorHost {
    std::string Text() override { return text; }
    void SetText(const std::string& t) override { text = t; }
    std::string Selection() override { return selection; }
    // There is no cursor, so inserted text goes to the end.
    void InsertAtCursor(const std::string& t) override { text += t; }
    bool Changed() override { return changed; }
    void SetChanged(bool c) override { changed = c; }
    void CursorToStart() override {}
    void Activate() override { ++activated; }
    void ShowTitle(const std::string& t) override { title = t; }
    bool Undo() override { return false; }
    bool PutOnClipboard(std::string_view t) override {
        clipboard = std::string(t);
        return true;
    }
    bool Paste() override { return false; }
    void ApplySettings() override { ++applied; }
    bool FontDialog(const std::string&, std::string& f) override {
        f = "11.DejaVu Sans Mono";
        return true;
    }
    bool ColourDialog(const std::string&, int32_t& fore, int32_t& back) override {
        fore = 4;
        back = 9;
        return true;
    }
    bool FileNameDialog(const std::string&, const std::string&, std::string& n) override {
        // The name is whatever the test stored beforehand, empty if it stored nothing.
        n = name;
        return true;
    }
    // Each channel accepts input here, so when a send command is refused, the refusal comes from
    // the command's own checks.
    bool AcceptsInput(int) override { return true; }
    void PassToControl(int c) override { passed.push_back(c); }
    std::string text, selection, title, clipboard, name;
    bool changed = false;
    int activated = 0, applied = 0;
    std::vector<int> passed;
};

struct Dialogs final : ISendDialogs {
    // Records the channel and the file offered, then declines, which ends the command before
    // anything is sent. The file stays in place for the test to read.
    bool SendDialog(int channel, SendChoice& choice) override {
        openedFor = channel;
        file = choice.fileName;
        choice.type = kTypeText;
        return false;  // the send itself is the send tests'
    }
    int ProgressDialog(int) override { return kProgressOk; }
    bool GroupDialog(int, GroupDialogResult&) override { return false; }
    int PhraseSelection(int) override { return -1; }
    void LengthDialog(int) override {}
    int openedFor = 0;
    std::string file;
};

class EditorCommands : public ::testing::Test {
  protected:
    // The order matters: the working directory moves first, because SetDefaults builds its paths
    // from it, and TempPath is set after the defaults, which would overwrite it. The channel
    // table, send queue and editor file name outlive a test and are therefore reset here.
    void SetUp() override {
        ASSERT_EQ(getcwd(oldDir, sizeof oldDir), oldDir);
        ASSERT_EQ(chdir(dir.path().c_str()), 0);
        SetDefaults(1024, 768);
        CompleteSettings(Cfg());
        Cfg().TempPath = dir.path();
        ResetChannelTable(5);
        ResetTxQueue();
        EditorFileName() = kEditorNoName;
        const char* src = std::getenv("QV_SOURCE_DIR");
        // The variable is required here. The working directory has already moved, so a path
        // relative to the old one would no longer find the catalogue.
        ASSERT_TRUE(src && LoadResourceCatalogueFile(std::string(src) + "/resources/QV_N001.txt"));
    }
    void TearDown() override {
        ResetTxQueue();
        // Leaves the temporary directory before the dir member is destroyed.
        EXPECT_EQ(chdir(oldDir), 0);
    }
    bool Run(int command) { return RunEditorCommand(command, field, dialogs); }
    FakeEnv env;
    TempDir dir;
    char oldDir[4096] = {};
    Field field;
    Dialogs dialogs;
};

TEST_F(EditorCommands, LoadEditSaveWithTheExistsDialogBeforeAnOverwrite) {
    const std::string path = dir.File("NOTE.TXT");
    WriteFile(path, "first\r\nsecond\r\n");
    EditorLoadFile(field, path, true);
    // Loading turns CR LF into LF; saving below turns it back, and "third" gets no line end added.
    EXPECT_EQ(field.text, "first\nsecond\n");
    EXPECT_EQ(field.title, path);
    EXPECT_FALSE(field.changed);
    field.text += "third";
    // Field does not notice edits, so the mark is set by hand.
    field.changed = true;
    // Save as onto the file that exists: cancel keeps it, overwrite replaces it.
    env.ui.dialogPath = path;
    // Answers are set before each run that asks. After Cancel the text still counts as changed;
    // only the completed save clears the mark.
    env.ui.answers = {UiAnswer::Cancel};
    Run(kEdCmdSaveAs);
    EXPECT_EQ(ReadFile(path), "first\r\nsecond\r\n");
    EXPECT_TRUE(field.changed);
    env.ui.answers = {UiAnswer::Yes};
    Run(kEdCmdSaveAs);
    EXPECT_EQ(ReadFile(path), "first\r\nsecond\r\nthird");
    EXPECT_FALSE(field.changed);
    // A line end typed as CR LF is written once.
    field.text = "a\r\nb";
    Run(kEdCmdSave);
    EXPECT_EQ(ReadFile(path), "a\r\nb");
}

TEST_F(EditorCommands, LoadRefusesLargeFilesAndOffersAMissingOne) {
    const std::string big = dir.File("BIG.TXT");
    // A file of exactly the limit is already refused, and the text in the field stays as it was.
    WriteFile(big, std::string(kEditorTextLimit, 'x'));
    field.text = "kept";
    EditorLoadFile(field, big, true);
    EXPECT_EQ(field.text, "kept");
    EXPECT_EQ(env.ui.calls.back().text, ResString(kResEdFileTooLarge));
    // Yes to the missing file empties the field and takes over the new name.
    env.ui.answers = {UiAnswer::Yes};
    EditorLoadFile(field, dir.File("NEW.TXT"), true);
    EXPECT_EQ(field.text, "");
    EXPECT_EQ(EditorFileName(), dir.File("NEW.TXT"));
}

TEST_F(EditorCommands, AskSaveCancelStopsANewText) {
    field.text = "draft";
    field.changed = true;
    env.ui.answers = {UiAnswer::Cancel};
    Run(kEdCmdNew);
    EXPECT_EQ(field.text, "draft");
    // The cancelled run left the text marked as changed, so the question comes again. No drops the
    // draft, and the editor is without a file name once more.
    env.ui.answers = {UiAnswer::No};
    Run(kEdCmdNew);
    EXPECT_EQ(field.text, "");
    EXPECT_EQ(EditorFileName(), kEditorNoName);
}

TEST_F(EditorCommands, SelectionGoesToTheChosenChannelsOwnFile) {
    Channels().slot[2].link.LinkState = 4;
    Channels().flags.InHostmode = 1;
    field.text = "all of it";
    // The selection differs from the whole text, so the file's content shows which of the two was
    // handed over. Its LF is written as CR LF.
    field.selection = "the part\nfor two";
    Run(kEdCmdSendSelBase + 2);
    EXPECT_EQ(dialogs.openedFor, 2);
    EXPECT_EQ(dialogs.file, EditorSendFile(2, dir.path()));
    EXPECT_EQ(ReadFile(dialogs.file), "the part\r\nfor two");
    // The channel is entered only while the dialog is open and must be 0 again afterwards, even
    // when the dialog was declined; otherwise later sends would be refused.
    EXPECT_EQ(SendDialogChannel(), 0);
    // Not on the monitor channel, nor while a send dialog is open.
    dialogs.openedFor = 0;
    Run(kEdCmdSendTextBase);
    // Pretends that channel 3 has a send dialog open, which blocks channel 2 as well. The value is
    // shared, so it is set back to 0 below.
    SendDialogChannel() = 3;
    Run(kEdCmdSendTextBase + 2);
    SendDialogChannel() = 0;
    EXPECT_EQ(dialogs.openedFor, 0);
}

TEST_F(EditorCommands, KeysAndSwitches) {
    // These ids are not carried out by the editor but handed to the control window in the order
    // given, and still count as handled.
    for (int id : {188, 223, 124, 126}) EXPECT_TRUE(Run(id));
    EXPECT_EQ(field.passed, (std::vector<int>{188, 223, 124, 126}));
    const int wrap = Cfg().EdWordWrap;
    Run(kEdCmdWordWrap);
    // Compared with the value read before, so the test does not depend on the default.
    EXPECT_NE(Cfg().EdWordWrap, wrap);
    EXPECT_EQ(EditorItemChecked(kEdCmdWordWrap), Cfg().EdWordWrap != 0);
    Run(kEdCmdDropLoadOn);
    // On and off are two menu items for one switch, so exactly one of them carries the mark.
    EXPECT_TRUE(EditorItemChecked(kEdCmdDropLoadOn));
    EXPECT_FALSE(EditorItemChecked(kEdCmdDropLoadOff));
    Run(kEdCmdFont);
    EXPECT_EQ(Cfg().EdFnt.str(), "11.DejaVu Sans Mono");
    Run(kEdCmdColour);
    EXPECT_EQ(Cfg().EdColBack, 9);
    // An id the editor does not know returns false.
    EXPECT_FALSE(Run(4242));
}

// Works on a plain state value without the fixture, so it has to reset the channel table itself.
TEST(EditorText, MenuStateRulerAndTitle) {
    ResetChannelTable(5);
    EditorMenuState s;
    EXPECT_FALSE(EditorItemEnabled(kEdCmdCopy, s));
    EXPECT_FALSE(EditorItemEnabled(kEdCmdSendTextMenu, s));
    EXPECT_EQ(EditorDefaultItem(s), kEdCmdOpen);
    s.hasText = true;
    // One bit per channel, so only channel 2 accepts input: its item is enabled and that of
    // channel 1 is not. One such channel is enough to enable the menu above them.
    s.acceptsInput = 1u << 2;
    EXPECT_TRUE(EditorItemEnabled(kEdCmdSendTextBase + 2, s));
    EXPECT_FALSE(EditorItemEnabled(kEdCmdSendTextBase + 1, s));
    EXPECT_TRUE(EditorItemEnabled(kEdCmdSendTextMenu, s));
    EXPECT_FALSE(EditorItemEnabled(kEdCmdSendSelBase, s));
    EXPECT_EQ(EditorDefaultItem(s), kEdCmdSendTextMenu);
    s.hasSelection = true;
    // The default item moves from opening a file to sending the text once there is some, and a
    // selection takes precedence over the whole text.
    EXPECT_EQ(EditorDefaultItem(s), kEdCmdSendSelBase);
    s.sendDialogOpen = true;
    // Text, selection and channel would all allow this item; the open dialog alone disables it.
    EXPECT_FALSE(EditorItemEnabled(kEdCmdSendSelBase + 2, s));
    // With 10 the first tens mark reads 2.
    EXPECT_EQ(RulerText(10).substr(0, 10), "....:....2");
    EXPECT_EQ(RulerOffset(130, 10), 0);
    // 25 with 10 gives the difference of 15, while 130 above gives 0.
    EXPECT_EQ(RulerOffset(25, 10), 15);
}

}  // namespace
}  // namespace qv::test
