// The session window's commands with a host and dialogs that answer as told.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "config/Settings.h"
#include "control/SendCommands.h"
#include "control/SessionCommands.h"
#include "core/ChannelTable.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "display/BoxRead.h"
#include "display/ConnectList.h"
#include "display/CopyBuffer.h"
#include "display/HeardList.h"
#include "display/SaveText.h"
#include "display/Selection.h"
#include "display/TextBuffer.h"
#include "link/FrameReceiver.h"
#include "link/TxQueue.h"
#include "support/Fakes.h"
#include "tracking/ChannelLog.h"
#include "tracking/StatusChange.h"

namespace qv::test {
namespace {

// Each dialog fills in its results before it returns answer, even when answer is false. A command
// that used the values of a declined dialog would therefore show up in the tests.
struct Host final : ISessionHost {
    bool PutOnClipboard(std::string_view text) override {
        clipboard = std::string(text);
        return clipboardWorks;
    }
    void Repaint(int channel) override { repainted.push_back(channel); }
    void PassToControl(int command) override { passed.push_back(command); }
    void OpenInput(int c) override { opened.push_back(c); }
    bool ColourDialog(const std::string& t, int32_t& fore, int32_t* back) override {
        title = t;
        // A null back means that the command asks for a foreground colour alone.
        hadBack = back != nullptr;
        fore = newFore;
        if (back) *back = newBack;
        return answer;
    }
    bool FontDialog(const std::string& t, std::string& font, int32_t, int32_t) override {
        title = t;
        font = newFont;
        return answer;
    }
    void SetWindowFont(int channel, const std::string& font) override {
        fonts.push_back(std::to_string(channel) + ":" + font);
    }
    bool ReadConfirmDialog(int, std::string& text, bool& echo) override {
        // Keeps the text as it was offered, before the template is expanded into the command that
        // will be sent.
        offered = text;
        echo = false;
        text = ExpandReadTemplate(text, "R", "", true);
        return answer;
    }
    bool CodeTableDialog(int, int& nr) override {
        nr = 2;
        return answer;
    }
    bool FileNameDialog(const std::string&, const std::string&, std::string& name) override {
        name = fileName;
        return answer;
    }
    bool ConnectDialog(ConnectDialogRequest& r) override {
        // Copied before the answers go in, so connect shows what the command offered. Its entries
        // stay empty if the dialog was never opened.
        connect = r;
        r.chosen = choose;
        r.port = port;
        return answer;
    }
    ConnectDialogRequest connect;
    std::string choose;
    int port = 1;
    std::string clipboard, title, offered, newFont = "12.DejaVu Sans Mono", fileName;
    bool clipboardWorks = true, answer = true, hadBack = false;
    int32_t newFore = 4, newBack = 9;
    std::vector<int> repainted, passed, opened;
    std::vector<std::string> fonts;
};

// One queued frame with its payload copied out, because Take reuses a single TxEntry for the whole
// queue.
struct Frame {
    int channel, code;
    std::string body;
};

// Five channels: 0 is the monitor, 1 to 4 are link channels, and channel 1 starts out linked to
// N0BBS. The tests work inside a temporary directory, so files that the commands open by bare
// name, such as QVLK.CON, are looked for there.
class SessionCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        // getcwd returns the buffer it was given on success and null on failure, so comparing the
        // pointers is the intended check.
        ASSERT_EQ(getcwd(oldDir, sizeof oldDir), oldDir);
        ASSERT_EQ(chdir(dir.path().c_str()), 0);
        SetDefaults(1024, 768);
        CompleteSettings(Cfg());
        ResetChannelTable(5);
        ResetTxQueue();
        Channels().flags.InHostmode = 1;
        Channels().slot[1].call = "N0BBS";
        // The commands treat 4 as an existing link and 0 as none; tests that need an idle channel
        // set it back to 0.
        Channels().slot[1].link.LinkState = 4;
        for (int ch = 0; ch < 5; ++ch) {
            TextBuffer& b = ChannelBuffer(ch);
            // The line length is set before InitBuffer is called. Select relies on it too: its
            // last column, 79, is the end of an 80-column line.
            b.lineLen = 80;
            ASSERT_EQ(InitBuffer(b, 50), 0);
            ClearReadList(ch);
        }
        ASSERT_TRUE(InitCopyBuffer(50));
        // The texts come from the resource catalogue in the source tree, so QV_SOURCE_DIR must be
        // set. If it is not, the fatal assertion skips the test body, but TearDown still runs.
        const char* src = std::getenv("QV_SOURCE_DIR");
        ASSERT_TRUE(src && LoadResourceCatalogueFile(std::string(src) + "/resources/QV_N001.txt"));
    }
    // Log files and the transmit queue outlive the fixture, so they are closed and emptied here.
    // The old directory is restored while dir still exists, since members are destroyed only after
    // TearDown.
    void TearDown() override {
        for (int ch = 0; ch < 5; ++ch) CloseChannelFile(ch);
        ResetTxQueue();
        EXPECT_EQ(chdir(oldDir), 0);
    }
    // On an empty buffer, entry i becomes line i, counted from 0, which is how Select addresses
    // it. On a buffer that already has text, the first entry is added to the end of the last line.
    static void Lines(int channel, const std::vector<std::string>& lines) {
        TextBuffer& b = ChannelBuffer(channel);
        for (size_t i = 0; i < lines.size(); ++i) {
            // A new line is started before each entry but the first, so the buffer ends with the
            // last text and not with an empty line.
            if (i) NewBufLine(NoView(), b, kColRx, true);
            AddCharToBuf(NoView(), channel, b, lines[i], kColRx, false);
        }
    }
    // Sets the selection fields directly, covering whole lines from fromLine to toLine, both
    // included.
    static void Select(int channel, int fromLine, int toLine) {
        TextBuffer& b = ChannelBuffer(channel);
        b.anchorLine = fromLine;
        b.anchorColumn = 0;
        b.endLine = toLine;
        b.endColumn = 79;
        b.selectionActive = 1;
    }
    // Empties the queue and returns the frames in the order they were queued; entries of other
    // kinds are dropped. A second call right after it returns nothing, so each call shows what was
    // queued since the one before.
    static std::vector<Frame> Take() {
        std::vector<Frame> out;
        TxEntry e;
        while (TakeTxEntry(e))
            if (e.kind == QkFrame)
                out.push_back({e.channel, e.code,
                               std::string(reinterpret_cast<const char*>(e.payload), e.length)});
        return out;
    }
    // The result tells whether the command was known, not whether it did its work.
    bool Run(int command, int channel = 1, bool inputAllowed = true) {
        return RunSessionCommand(channel, command, inputAllowed, host);
    }

    FakeEnv env;
    TempDir dir;
    char oldDir[4096] = {};
    Host host;
};

TEST(SessionPopup, ItemRules) {
    // The default state has no hostmode, link or selection, but a free file slot and an empty read
    // list. The states below change only what their rows need.
    PopupState none;
    PopupState ready;
    ready.hostmode = ready.inputAllowed = ready.selection = ready.link = true;
    ready.linkState = 4;
    ready.readListEmpty = false;
    // logging and capturing both occupy the file slot, but only logging has a log open. Together
    // they show that starting depends on the slot and closing on the log.
    PopupState logging = ready;
    logging.slotFree = false;
    logging.logOpen = true;
    PopupState capturing = ready;  // a 7PLUS capture holds the file slot
    capturing.slotFree = false;
    PopupState sending = ready;
    sending.sendDialogOpen = true;
    PopupState noLinkDialog;
    noLinkDialog.hostmode = true;
    noLinkDialog.connectDialogOpen = true;
    struct Case {
        const char* name;
        PopupState state;
        int id;
        bool enabled;
    } cases[] = {
        {"log without a file", ready, kCmdStartLog, true},
        {"no second log", logging, kCmdStartLog, false},
        {"no log over a capture", capturing, kCmdStartLog, false},
        {"close an open log", logging, kCmdCloseLog, true},
        {"close with no log", capturing, kCmdCloseLog, false},
        {"log from a selection", ready, kCmdLogFromSelection, true},
        {"copy needs a selection", none, kCmdCopy, false},
        {"copy all always", none, kCmdCopyAll, true},
        {"read needs input", PopupState{.selection = true}, kCmdBoxRead, false},
        {"read list send", ready, kCmdBoxSend, true},
        {"empty read list", none, kCmdBoxClear, false},
        {"mailbox menu on a list", PopupState{.readListEmpty = false}, kCmdMailboxMenu, true},
        {"connect needs hostmode", none, kCmdConnectToggle, false},
        {"one connect dialog", noLinkDialog, kCmdConnectToggle, false},
        {"disconnect while a dialog is open",
         PopupState{.hostmode = true, .link = true, .connectDialogOpen = true}, kCmdConnectToggle,
         true},
        {"group send on a link", ready, kCmdGroupSend, true},
        {"group send while sending", sending, kCmdGroupSend, false},
        {"progress while sending", sending, kCmdSendProgress, true},
        {"editor text empty", ready, kCmdSendEditor, false},
        {"monitor text-only split", PopupState{.monActSplit = 100}, kCmdSplitText, false},
        {"monitor default split", PopupState{.monActSplit = 100}, kCmdSplitDefault, true},
        {"one colour dialog", PopupState{.colourDialogOpen = true}, kCmdColRx, false},
    };
    for (const Case& c : cases) EXPECT_EQ(PopupItemEnabled(c.id, c.state), c.enabled) << c.name;
    EXPECT_EQ(ConnectItemText(false), kResPopupConnect);
    EXPECT_EQ(ConnectItemText(true), kResPopupDisconnect);
    EXPECT_EQ(PopupDefaultItem(1, false, false), kCmdConnectToggle);
    EXPECT_EQ(PopupDefaultItem(1, true, true), kCmdMailboxMenu);
    EXPECT_EQ(PopupDefaultItem(1, false, true), kCmdChannelStatusKey);
    // With the same two flags as the first call, the monitor gets the command line where a link
    // channel gets the connect item.
    EXPECT_EQ(PopupDefaultItem(0, false, false), kCmdCommandLine);
}

TEST_F(SessionCommands, CopyAllPutsCrLfTextOnTheClipboardAndClearsTheSelection) {
    Lines(1, {"first", "second", "third"});
    // One line is selected to show that Copy All ignores the selection and takes the whole buffer.
    Select(1, 1, 1);
    EXPECT_TRUE(Run(kCmdCopyAll));
    EXPECT_EQ(host.clipboard, "first\r\nsecond\r\nthird");
    EXPECT_FALSE(SelectionActive(ChannelBuffer(1)));
    EXPECT_EQ(host.repainted, std::vector<int>{1});
    ASSERT_FALSE(env.ui.calls.empty());
    EXPECT_EQ(env.ui.calls.back().kind, "timed");
    // The count includes the line ends: 5 + 2 + 6 + 2 + 5 = 20.
    EXPECT_NE(env.ui.calls.back().text.find("20 characters"), std::string::npos);
}

TEST_F(SessionCommands, QuoteTakesTheSenderOfTheMailAboveWithQuoteCall) {
    Lines(1, {"From: N0OLD @ N0BBS", "To: N0AAA", "old mail", "From: N0XYZ @ N0BBS",
              "To: N0AAA @ N0BBS", "Subject: hi", "", "Hello there."});
    Lines(2, {"no header here"});
    Lines(3, {"no header here"});
    // Channels 2 and 3 hold the same text; only the link on 3 makes their quotes differ.
    Channels().slot[3].call = "N0CHT";
    Channels().slot[3].link.LinkState = 4;
    Settings& s = Cfg();
    s.QuotePrompt = " >";
    s.QuoteFloat = 0;
    s.InfClipbrd = 0;
    struct Case {
        int quoteCall, channel, line;
        const char* quote;
    } cases[] = {
        {0, 1, 7, " > Hello there.\n"},
        {1, 1, 7, "N0XYZ > Hello there.\n"},  // the nearest header, not the first
        {1, 1, 2, "N0OLD > old mail\n"},
        {1, 2, 0, " > no header here\n"},
        {1, 3, 0, "N0CHT > no header here\n"},  // the partner's own text
    };
    for (const Case& c : cases) {
        s.QuoteCall = c.quoteCall;
        Select(c.channel, c.line, c.line);
        // Emptied in each round, so that a command that copies nothing cannot pass on the text of
        // the round before.
        host.clipboard.clear();
        Run(kCmdCopyQuote, c.channel);
        EXPECT_EQ(host.clipboard, c.quote) << c.quoteCall << " " << c.line;
    }
}

TEST_F(SessionCommands, CopyFailuresShowTheClipboardError) {
    host.clipboardWorks = false;
    Lines(1, {"text"});
    Select(1, 0, 0);
    Run(kCmdCopy);
    ASSERT_EQ(env.ui.calls.size(), 1u);
    EXPECT_EQ(env.ui.calls[0].caption, ResString(kResClipCaption));
    EXPECT_EQ(env.ui.calls[0].text, ResString(kResClipFailed));
}

TEST_F(SessionCommands, LogOpenedReceivesTheSessionAndClosesWithItsSummary) {
    env.ui.dialogPath = dir.File("SESSION.LOG");
    Run(kCmdStartLog);
    ASSERT_NE(ChannelFile(1), nullptr);
    // CurrentPopupState reads the live channel, so the open log must already bar a second one.
    EXPECT_FALSE(PopupItemEnabled(kCmdStartLog, CurrentPopupState(1, true)));
    // What the window appends as it reads the ring.
    WriteLogText(ChannelFile(1), 1, "BBS> list\r");
    WriteLogText(ChannelFile(1), 1, "12 ALL hello\r");
    Run(kCmdCloseLog);
    EXPECT_EQ(ChannelFile(1), nullptr);
    // LogExpCR (on by default) widens a CR to CR LF.
    EXPECT_EQ(ReadFile(dir.File("SESSION.LOG")), "BBS> list\r\n12 ALL hello\r\n");
    ASSERT_FALSE(env.ui.calls.empty());
    const UiCall& info = env.ui.calls.back();
    EXPECT_EQ(info.kind, "timed");
    EXPECT_EQ(info.caption, dir.File("SESSION.LOG"));
    EXPECT_NE(info.text.find("channel 1"), std::string::npos);
    // Bytes are counted after the CRs are widened: 9 + 2 for the first line and 12 + 2 for the
    // second make 25.
    EXPECT_NE(info.text.find("25 bytes"), std::string::npos);
}

TEST_F(SessionCommands, LogWithALongPathIsWrittenWhereChosen) {
    // The folder name alone has 70 characters; the path must reach the file unshortened.
    const std::string folder = dir.File(std::string(70, 'd'));
    std::filesystem::create_directory(folder);
    env.ui.dialogPath = folder + "/SESSION.LOG";
    Run(kCmdStartLog);
    ASSERT_NE(ChannelFile(1), nullptr);
    WriteLogText(ChannelFile(1), 1, "x");
    Run(kCmdCloseLog);
    EXPECT_EQ(ReadFile(folder + "/SESSION.LOG"), "x");
}

TEST_F(SessionCommands, LogOverAnExistingFileFollowsTheExistsDialog) {
    const std::string path = dir.File("OLD.LOG");
    struct Case {
        UiAnswer answer;  // the plain exists question: Yes overwrite, No append
        bool opened;
        std::string after;
    } cases[] = {
        {UiAnswer::Cancel, false, "old\r\n"},
        {UiAnswer::No, true, "old\r\nnew"},
        {UiAnswer::Yes, true, "new"},
    };
    for (const Case& c : cases) {
        // Each round starts from the same old content, since the round before may have appended to
        // the file or replaced it.
        WriteFile(path, "old\r\n");
        env.ui.dialogPath = path;
        env.ui.answers = {c.answer};
        Run(kCmdStartLog);
        EXPECT_EQ(ChannelFile(1) != nullptr, c.opened);
        if (ChannelFile(1)) WriteLogText(ChannelFile(1), 1, "new");
        // Frees the file slot for the next round. In the Cancel round no file is open, and the
        // call must cope with that.
        CloseChannelFile(1);
        EXPECT_EQ(ReadFile(path), c.after);
    }
}

TEST_F(SessionCommands, LogFromTheSelectionWritesTheBufferUpToTheCursor) {
    Lines(1, {"one", "two", "three"});
    Select(1, 1, 1);
    env.ui.dialogPath = dir.File("PART.LOG");
    Run(kCmdLogFromSelection);
    ASSERT_NE(ChannelFile(1), nullptr);
    // "two" and "three", each with CR LF, make 12 bytes; the last line gets its line end too.
    EXPECT_EQ(Channels().slot[1].capturedBytes, 3 + 2 + 5 + 2);
    CloseChannelFile(1);
    EXPECT_EQ(ReadFile(dir.File("PART.LOG")), "two\r\nthree\r\n");
}

// Adds a mailbox list and one template. In the pattern the first four columns hold the message
// number and the eight after the gap hold the board, so "  12 ALL" gives number 12 and board ALL.
class BoxReadCommands : public SessionCommands {
  protected:
    void SetUp() override {
        // Must come first: it sets up the buffers that Lines and Select write to.
        SessionCommands::SetUp();
        BoxTemplates& t = TheBoxTemplates();
        // The templates are shared by the whole process; leftovers from elsewhere could match
        // these lines as well.
        t = {};
        t.pattern[0] = "NNNN_RRRRRRRR";
        t.patternCount = 1;
        Lines(1, {"Nr   Board", "  12 ALL      hello", "  13 ALL      world", "  14 ALL      more",
                  "BBS>"});
        Select(1, 1, 3);
    }
    // Counts over the heading and the prompt too, so a mark set outside the three list lines would
    // raise the number.
    static int MarkedLines() {
        int n = 0;
        for (int line = 0; line <= 4; ++line)
            n += ChannelBuffer(1).lines[line].colour1 == kColReadMark;
        return n;
    }
};

TEST_F(BoxReadCommands, ReadSendsTheCommandMarksTheLinesAndTheMarksGoOnDisconnect) {
    Cfg().BoxReadInfo = 0;
    Run(kCmdBoxRead);
    const auto frames = Take();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].channel, 1);
    // Text for the partner goes out with code 0 and ends in CR, while the connect and disconnect
    // commands further down use code 1 and have no CR.
    EXPECT_EQ(frames[0].code, 0);
    // Three consecutive numbers on the same board are joined into one command with a range,
    // instead of three commands.
    EXPECT_EQ(frames[0].body, "R ALL 12-14\r");
    EXPECT_EQ(MarkedLines(), 3);
    EXPECT_TRUE(ReadListOf(1).empty());
    ClearChannelReadMarks(1);  // what the disconnect does with BoxResetCol
    EXPECT_EQ(MarkedLines(), 0);
}

TEST_F(BoxReadCommands, ADeclinedOfferSendsNothingAndTakesTheMarksBack) {
    // With 1 the command is first offered in the confirm dialog, which the host declines here.
    Cfg().BoxReadInfo = 1;
    host.answer = false;
    Run(kCmdBoxRead);
    EXPECT_NE(host.offered.find("ALL"), std::string::npos);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(MarkedLines(), 0);
}

// The mark goes only when the setting is on and the read was really sent; a declined offer leaves
// it standing.
TEST_F(BoxReadCommands, ReadingClearsTheNewMailMarkWithMailBakeRstRd) {
    struct Case {
        int rstRd;
        bool confirmed;
        int after;
    } cases[] = {{1, true, 0}, {0, true, 1}, {1, false, 1}};
    for (const Case& c : cases) {
        Cfg().MailBakeRstRd = c.rstRd;
        Cfg().BoxReadInfo = 1;
        host.answer = c.confirmed;
        Receiver().mail.newMail = 1;
        // Selected anew in each round, so that it does not matter what the read before did to the
        // selection.
        Select(1, 1, 3);
        Run(kCmdBoxRead);
        EXPECT_EQ(Receiver().mail.newMail.load(), c.after) << c.rstRd << c.confirmed;
        // Besides checking the count, this empties the queue for the next round.
        EXPECT_EQ(Take().size(), c.confirmed ? 1u : 0u);
    }
    // The mark belongs to the shared receiver and is still set after the last round.
    ClearNewMail();
}

TEST_F(BoxReadCommands, AddThenSendTheListAndTheEmptyListIsRefused) {
    Cfg().BoxReadInfo = 0;
    Select(1, 1, 1);
    Run(kCmdBoxAdd);
    Select(1, 3, 3);
    Run(kCmdBoxAdd);
    EXPECT_FALSE(ReadListOf(1).empty());
    Run(kCmdBoxSend);
    // Messages 12 and 14 were added one at a time but leave in a single frame, and sending empties
    // the list.
    ASSERT_EQ(Take().size(), 1u);
    EXPECT_TRUE(ReadListOf(1).empty());
    Run(kCmdBoxSend);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(env.ui.calls.back().text, ResString(kResReadListEmpty));
    // A selection without list lines: nothing recognised.
    Select(1, 4, 4);
    Run(kCmdBoxRead);
    EXPECT_EQ(env.ui.calls.back().caption, ResString(kResBoxReadCaption));
    EXPECT_TRUE(Take().empty());
}

TEST_F(SessionCommands, ColourReachesOneChannelOrEveryLinkChannel) {
    for (int global : {0, 1}) {
        Settings& s = Cfg();
        // The settings hold more window slots than the table has channels. All of them get -1, a
        // value the dialog never returns here, so each slot that was written stands out.
        for (int ch = 0; ch < kWindowSlots; ++ch) s.ColRxFore[ch] = -1;
        s.GlobalSessColor = global;
        host.repainted.clear();
        Run(kCmdColRx, 2);
        EXPECT_EQ(host.title, ResString(kResColRx));
        EXPECT_FALSE(host.hadBack);
        EXPECT_EQ(s.ColRxFore[0], -1) << "the monitor keeps its colour";
        EXPECT_EQ(s.ColRxFore[1], global ? 4 : -1);
        EXPECT_EQ(s.ColRxFore[2], 4);
        EXPECT_EQ(s.ColRxFore[4], global ? 4 : -1);
        EXPECT_EQ(s.ColRxFore[5], -1) << "beyond ChannelAnz";
        // The buffer keeps its own palette for drawing, which has to follow the setting.
        EXPECT_EQ(ChannelBuffer(2).colours[kColRx], 4);
        // With the global setting the four link channels are repainted, otherwise just the one
        // that was changed.
        EXPECT_EQ(host.repainted.size(), global ? 4u : 1u);
    }
    // The read-mark colour comes with a background, so this command passes a second colour.
    // GlobalSessColor is still 1 from the last round.
    Run(kCmdColReadMsg, 1);
    EXPECT_TRUE(host.hadBack);
    EXPECT_EQ(Cfg().ColBack[1], 9);
    EXPECT_EQ(Cfg().ColReadMsg[1], 4);
}

TEST_F(SessionCommands, FontGoesToEveryLinkWindowWithGlobalSessFont) {
    Cfg().GlobalSessFont = 1;
    Run(kCmdFont, 3);
    EXPECT_EQ(host.title, "Channel 3");
    EXPECT_EQ(host.fonts.size(), 4u);
    // The window the command came from gets its font first, then the other link windows; the
    // monitor is left out.
    EXPECT_EQ(host.fonts.front(), "3:12.DejaVu Sans Mono");
    EXPECT_EQ(Cfg().Fnt[1].str(), "12.DejaVu Sans Mono");
    Cfg().GlobalSessFont = 0;
    host.fonts.clear();
    Run(kCmdFont, 0);
    EXPECT_EQ(host.fonts, std::vector<std::string>{"0:12.DejaVu Sans Mono"});
}

TEST_F(SessionCommands, DisconnectAsksAndSendsDOnlyOnYes) {
    for (UiAnswer a : {UiAnswer::No, UiAnswer::Yes}) {
        env.ui.answers = {a};
        Run(kCmdDisconnectRequest);
        EXPECT_NE(env.ui.calls.back().text.find("N0BBS"), std::string::npos);
        const auto frames = Take();
        EXPECT_EQ(frames.size(), a == UiAnswer::Yes ? 1u : 0u);
        if (!frames.empty()) {
            // Code 1 marks a command to the TNC and not text for the partner.
            EXPECT_EQ(frames[0].code, 1);
            EXPECT_EQ(frames[0].body, "D");
        }
        // Expected after No as well as after Yes, so it does not depend on the answer.
        EXPECT_EQ(Channels().slot[1].linkQueryCounter, 99999);
    }
    Channels().slot[1].link.LinkState = 0;
    env.ui.calls.clear();
    Run(kCmdDisconnectRequest);
    EXPECT_TRUE(env.ui.calls.empty()) << "no link, no question";
}

TEST_F(SessionCommands, ClearBufferOnlyOnYes) {
    for (UiAnswer a : {UiAnswer::No, UiAnswer::Yes}) {
        // After No the buffer still holds the text, so the second round adds to the same line;
        // only a real clearing gives one line of length 0.
        Lines(1, {"keep"});
        env.ui.answers = {a};
        Run(kCmdClearBuffer);
        // An empty buffer still has one line, so both the index of the last line and its length
        // must be 0.
        EXPECT_EQ(ChannelBuffer(1).lastLine == 0 && BufLineLen(ChannelBuffer(1), 0) == 0,
                  a == UiAnswer::Yes);
    }
}

TEST_F(SessionCommands, ThirdButtonActions) {
    Lines(1, {"de N0CALL hello"});
    struct Case {
        int action, expected;
        bool selectsWord;
    } cases[] = {{0, 0, false},
                 {1, kCmdLookUpCall, false},
                 {2, kCmdBoxRead, true},
                 {3, kCmdBoxAdd, true},
                 {5, 314, false}};
    for (const Case& c : cases) {
        TextBuffer& b = ChannelBuffer(1);
        // Without this a selection from the round before would be used as it stands, and no word
        // would be picked.
        b.selectionActive = 0;
        Cfg().Button3Action = static_cast<uint8_t>(c.action);
        EXPECT_EQ(Button3Command(1, b, 5, 0), c.expected) << c.action;
        EXPECT_EQ(SelectionActive(b), c.selectsWord) << c.action;
        if (c.selectsWord) {
            // N0CALL covers columns 3 to 8 and the end column is included, hence 8 - 3 = 5 for six
            // characters.
            EXPECT_EQ(b.endColumn - b.anchorColumn, 5) << "N0CALL";
        }
    }
    // A selection that exists is read as it stands.
    Select(1, 0, 0);
    Cfg().Button3Action = 2;
    EXPECT_EQ(Button3Command(1, ChannelBuffer(1), 5, 0), kCmdBoxRead);
    // Still the end of the whole line, so the word under the pointer was not selected instead.
    EXPECT_EQ(ChannelBuffer(1).endColumn, 79);
    // The monitor knows only the look-up.
    Cfg().Button3MonAction = 5;
    EXPECT_EQ(Button3Command(0, ChannelBuffer(0), 0, 0), kCmdLookUpCall);
}

TEST_F(SessionCommands, SwitchesAndPassedCommands) {
    const int remote = Cfg().Remote[1];
    Run(kCmdRemoteToggle);
    EXPECT_NE(Cfg().Remote[1], remote);
    // The check mark in the menu must follow the setting that the command has just changed.
    EXPECT_EQ(PopupItemChecked(kCmdRemoteToggle, 1), Cfg().Remote[1] != 0);
    Run(kCmdAutoPopupToggle);
    EXPECT_EQ(PopupItemChecked(kCmdAutoPopupToggle, 1), Cfg().AutoPopup[1] != 0);
    // These commands are not carried out here but handed to the control window, in order, and
    // still count as known.
    for (int id : {110, 186, 223, 126, kCmdShowControl}) EXPECT_TRUE(Run(id));
    EXPECT_EQ(host.passed, (std::vector<int>{110, 186, 223, 126, kCmdShowControl}));
    Run(kCmdCommandLine);
    // Opens nothing because input is not allowed; the two entries below come from the command line
    // and from the permitted call after it.
    Run(kCmdInputLine, 1, false);
    Run(kCmdInputLine);
    EXPECT_EQ(host.opened, (std::vector<int>{27, 0}));
    // An unknown number is reported back as not handled.
    EXPECT_FALSE(Run(4242));
}

// An LF in the text is written as CR LF. Appending to "old" also puts a CR LF in between, so the
// new text starts on its own line: "old", CR LF, "a", CR LF, "b".
TEST_F(SessionCommands, SaveTextToFileAsksBeforeOverwriting) {
    const std::string path = dir.File("SAVE.TXT");
    struct Case {
        UiAnswer answer;
        bool ok;
        std::string after;
    } cases[] = {
        {UiAnswer::Cancel, false, "old"},
        {UiAnswer::No, true, "old\r\na\r\nb"},
        {UiAnswer::Yes, true, "a\r\nb"},
    };
    for (const Case& c : cases) {
        WriteFile(path, "old");
        env.ui.answers = {c.answer};
        EXPECT_EQ(SaveTextToFile("a\nb", path, false), c.ok);
        EXPECT_EQ(ReadFile(path), c.after);
    }
    // No question asked for a new file, nor with the no-question flag.
    env.ui.calls.clear();
    EXPECT_TRUE(SaveTextToFile("x", dir.File("NEW.TXT"), false));
    // The flag means overwrite and not append: the file holds just "y" afterwards.
    EXPECT_TRUE(SaveTextToFile("y", path, true));
    EXPECT_TRUE(env.ui.calls.empty());
    EXPECT_EQ(ReadFile(path), "y");
    // The flag suppresses the question, not the failure: a file that cannot be created still
    // returns false.
    EXPECT_FALSE(SaveTextToFile("z", dir.File("no/such/dir.txt"), true));
}

TEST(ConnectList, BuildCommands) {
    // An entry is a path with an optional port number in front and, after a second colon, a port
    // text. That text loses its leading blank and ends at the next one, so " 70cm band" gives
    // "70cm".
    struct Case {
        const char* entry;
        bool multi;
        // The chosen port goes into the command only if the entry has none of its own and both
        // multi and create are set; "1:N0NODE:2m" keeps port 1 although 2 was chosen.
        int port;
        bool create;
        bool ok;
        const char* command;
        // Without a port text in the entry this is eight blanks, not an empty string.
        const char* portText;
    } cases[] = {
        {"1:N0NODE:2m", true, 2, true, true, "c 1:N0NODE", "2m"},
        {"1:N0NODE:2m", false, 1, false, true, "c 1:N0NODE", "2m"},
        {"N0CALL via N0DIGI", true, 2, true, true, "c 2:N0CALL via N0DIGI", "        "},
        {"N0CALL via N0DIGI", true, 2, false, true, "c N0CALL via N0DIGI", "        "},
        {"N0CALL via N0DIGI", false, 2, true, true, "c N0CALL via N0DIGI", "        "},
        {"5:N0BBS: 70cm band", true, 2, true, true, "c 1:N0BBS", "70cm"},
        {"N0X", true, 1, true, false, "", ""},
    };
    for (const Case& c : cases) {
        ConnectCommand cc;
        EXPECT_EQ(BuildConnectCommand(c.entry, c.multi, c.port, c.create, cc), c.ok) << c.entry;
        // A refused entry leaves no command worth comparing.
        if (!c.ok) continue;
        EXPECT_EQ(cc.command, c.command) << c.entry;
        EXPECT_EQ(cc.portText, c.portText) << c.entry;
    }
}

TEST(ConnectList, PortNodesAndTheFilter) {
    std::array<std::string, 3> nodes;
    EXPECT_TRUE(
        DetectPortNodes({"fm N0A to N0B via N0C", "fm CALLA to CALLB via DIGIA*"}, true, nodes));
    // The star marks the digipeater that was heard, so DIGIA is taken and N0C is not. Lines
    // without a port number count for port 0.
    EXPECT_EQ(nodes[0], "DIGIA");
    // Emptied so that the name found above cannot satisfy the next check.
    nodes = {};
    EXPECT_FALSE(DetectPortNodes({"1:fm A to B via N1NODE-3*", "0:fm A to B via X*"}, true, nodes));
    // The number before the colon selects the place in the array, and the SSID is dropped:
    // "N1NODE-3*" becomes "N1NODE".
    EXPECT_EQ(nodes[1], "N1NODE");
    // Heard lines decide whenever there are any; the configured node counts only when the list is
    // empty, as the third call shows.
    EXPECT_TRUE(IsMultiPort({"1:fm A to B"}, ""));
    EXPECT_FALSE(IsMultiPort({"fm A to B"}, "N0X"));
    EXPECT_TRUE(IsMultiPort({}, "N0X"));
    // The node is compared without its SSID, so "N0DIGI-1" matches N0DIGI. An entry with another
    // port is left out even if its node matches, an entry with port 0 fits port 2 as well, and an
    // empty node filters nothing.
    struct Case {
        const char* entry;
        int port;
        const char* node;
        bool listed;
    } cases[] = {
        {"N0CALL via N0DIGI", 1, "N0DIGI-1", true},
        {"N0CALL via N0OTHER", 1, "N0DIGI-1", false},
        {"N0DIGI", 1, "N0DIGI", true},
        {"N0BBS N0DIGI", 1, "N0DIGI", true},
        {"2:N0CALL via N0DIGI", 1, "N0DIGI", false},
        {"0:N0CALL via N0DIGI", 2, "N0DIGI", true},
        {"N0CALL via N0DIGI", 1, "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchPortNode(c.entry, c.port, c.node, true, true), c.listed) << c.entry;
}

// Channel 1 loses its link so that the toggle command connects instead of disconnecting, and gets
// an own call long enough to pass the check. The heard list is shared, so it is emptied for each
// test.
class ConnectCommands : public SessionCommands {
  protected:
    void SetUp() override {
        SessionCommands::SetUp();
        Channels().slot[1].link.LinkState = 0;
        Channels().slot[1].ownCall = "N0OWN";
        ClearMheard();
    }
};

TEST_F(ConnectCommands, AnEntryWithItsPortIsSentAndNotedAsOurOwnConnect) {
    // A comment, an alias for the node DIGIA and two entries; only the last two lines may reach
    // the dialog.
    WriteFile(dir.File("QVLK.CON"),
              "# nodes\r\n=DIGIA= N0DIGI\r\n1:N0NODE:2m\r\nN0CALL via N0DIGI\r\n");
    // Has to be recorded before the command runs: its port number makes the dialog offer ports,
    // and its digipeater DIGIA is looked up among the aliases.
    RecordHeard("1:fm N0X to N0Y via DIGIA* ctl I00^ pid F0");
    host.choose = "1:N0NODE:2m";
    // Differs from the entry's port on purpose: the frame must still go to port 1.
    host.port = 2;
    Run(kCmdConnectToggle);
    EXPECT_TRUE(host.connect.multiPort);
    EXPECT_EQ(host.connect.entries.size(), 2u);
    EXPECT_EQ(Cfg().AQDdigi1.str(), "N0DIGI") << "the alias of the heard node";
    const auto frames = Take();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].code, 1);
    EXPECT_EQ(frames[0].body, "c 1:N0NODE");
    EXPECT_EQ(Channels().slot[1].portText.str(), "2m");
    // The path is stored without the leading "c " and without the port text.
    EXPECT_EQ(Cfg().LastConPath[1].str(), "1:N0NODE");
    EXPECT_TRUE(JudgedActive(1));
    // If this stayed set, the connect item would remain disabled for good.
    EXPECT_FALSE(SessionDialogs().connect);
}

TEST_F(ConnectCommands, TheChecksBeforeTheDialog) {
    // Too short for a call: the command shows a message and passes on to the own-call item instead
    // of connecting.
    Channels().slot[1].ownCall = "N0";
    Run(kCmdConnectToggle);
    EXPECT_EQ(host.passed, std::vector<int>{kCmdOwnCallItem});
    EXPECT_EQ(env.ui.calls.back().text, ResString(kResConnectNoOwnCall));
    Channels().slot[1].ownCall = "N0OWN";
    // The own call is accepted now, but the temporary directory holds no QVLK.CON, so the command
    // stops with a box named after the file.
    Run(kCmdConnectToggle);
    EXPECT_EQ(env.ui.calls.back().caption, "QVLK.CON");
    EXPECT_TRUE(host.connect.entries.empty()) << "no dialog";
    EXPECT_TRUE(Take().empty());
    // A list connect (679) counts as ours too.
    ConnectFromList(1, "C N0BBS");
    const auto frames = Take();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].body, "C N0BBS");
    // The command word is removed in capitals too, although the frame keeps it as given.
    EXPECT_EQ(Cfg().LastConPath[1].str(), "N0BBS");
    EXPECT_TRUE(JudgedActive(1));
}

}  // namespace
}  // namespace qv::test
