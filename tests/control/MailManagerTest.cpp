/*
 * Feeds a mail listing into a channel's text buffer line by line and checks what the mail manager
 * makes of it: the scanned rows, the temporary copy, the selection and the saved file. A scan
 * gives a MailList whose mails refer to lines of the ring buffer, so lines that arrive later can
 * move a mail or push it out. Commands on a mail go through SelectMail or WriteMailToTemp, and
 * SaveSelectionCommand then saves what is selected. Dialog answers come from the fake user
 * interface, or from ExistsUi where the target file already exists.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "config/Settings.h"
#include "control/MailManager.h"
#include "core/Env.h"
#include "display/SaveText.h"
#include "display/Selection.h"
#include "display/TextBuffer.h"
#include "support/Fakes.h"

namespace qv {
namespace {

constexpr int kCh = 1;

// A channel buffer of `capacity` lines holding a form-1 personal mail and a
// bulletin to "../x" (lines of "> " are our own).
struct MailBuffer : ::testing::Test {
    test::FakeEnv env;
    test::TempDir dir;
    NullTextView view;

    void SetUp() override { Fill(40); }

    // The "> " prefix only tells the direction: it is cut off before the line is stored, and the
    // line gets the transmit colour instead of the receive colour. The carriage return ends the
    // line in the buffer.
    void Feed(const std::string& line) {
        const bool sent = line.rfind("> ", 0) == 0;
        AddCharToBuf(view, kCh, ChannelBuffer(kCh), (sent ? line.substr(2) : line) + "\r",
                     sent ? kColTx : kColRx, false);
    }

    // Puts 17 lines into the ring. The scrolling test works out its number of filler lines from
    // this 17 and the capacity of 40 set in SetUp, so a change to either must be carried over
    // there.
    void Fill(int capacity) {
        SetDefaults(1024, 768);
        Settings& s = Cfg();
        s.TempPath = dir.path();
        s.MmrSaveBlockPthA = dir.File("BULL");
        s.MmrSaveBlockPthP = dir.File("MINE");
        s.InfFilSave = 0;
        ASSERT_EQ(InitBuffer(ChannelBuffer(kCh), capacity), 0);
        for (const char* l :
             {"> R 1;2", "N0XYZ > N0AAA  2 lines  40 bytes", "From: N0XYZ @ N0BBS",
              "To: N0AAA @ N0BBS", "Sent: 970312/1455", "Subject: Welcome", "",
              "First line of the mail.", "Second line.", "N0EVL > ../x  1 lines  10 bytes",
              "From: N0EVL @ N0BBS", "To: ../x @ N0BBS", "Subject: Climbing", "Bid: EVIL1", "",
              "up and out", "N0BBS>"})
            Feed(l);
    }
};

TEST_F(MailBuffer, ScanGivesTheRowsOfBothMails) {
    MailList list = ScanChannelMails(kCh);
    ASSERT_EQ(list.mails.size(), 2u);
    // The columns come from different lines: the size from the header line, the subject from its
    // own line, and date and time from the Sent line, where 970312/1455 turns into 12.03.97 and
    // 14:55.
    EXPECT_EQ(MailRow(list.mails[0]),
              (std::array<std::string, kMailColumns>{"1", "N0XYZ", "N0AAA", "Welcome", "40",
                                                     "12.03.97", "14:55", ""}));
    EXPECT_TRUE(list.mails[0].personal);  // no bulletin id
    EXPECT_EQ(MailRow(list.mails[1])[2], "../x");
    EXPECT_FALSE(list.mails[1].personal);
    EXPECT_EQ(MailViewLine(list.mails[1]), "Fm N0EVL to ../x: Climbing");
}

TEST_F(MailBuffer, ShowWritesTheMailsLinesAndSelectsThem) {
    MailList list = ScanChannelMails(kCh);
    ASSERT_FALSE(list.mails.empty());
    std::string path;
    ASSERT_TRUE(WriteMailToTemp(list, list.mails[0], path));
    EXPECT_EQ(std::filesystem::path(path).parent_path(), dir.path());
    const std::string text = test::ReadFile(path);
    // The copy starts with the mail's header line, not with the command sent before it, and its
    // lines end in CR LF although they were fed with a bare CR.
    EXPECT_EQ(text.rfind("N0XYZ > N0AAA  2 lines  40 bytes\r\nFrom: N0XYZ", 0), 0u) << text;
    const TextBuffer& b = ChannelBuffer(kCh);
    EXPECT_TRUE(b.selectionActive);
    // Nothing was fed since the scan, so the line number from the scan can be compared directly
    // with the selection.
    EXPECT_EQ(NormSelection(b).startLine, list.mails[0].firstLine);
}

TEST_F(MailBuffer, MailsThatScrollOutAreMarkedAndTakeNoCommand) {
    MailList list = ScanChannelMails(kCh);
    ASSERT_EQ(list.mails.size(), 2u);
    // Enough new lines to push the first mail's header out of the ring only.
    for (int i = 0; i < 40 - 17 + 3; ++i) Feed("filler " + std::to_string(i));
    // 17 lines and 26 fillers make 43 for a ring of 40, so the oldest have dropped out, among them
    // the first mail's header but not the second's. The ring's count has fallen below the one kept
    // in the list, and line numbers from the scan no longer fit the buffer as they stand.
    ASSERT_LT(ChannelBuffer(kCh).rotationCount, list.rotation);
    int first = 0, last = 0;
    // Gives the second mail's lines as they are numbered now, not as they were at the scan.
    ASSERT_TRUE(MailLinesNow(list, list.mails[1], first, last));
    BufLine l;  // followed the rotation
    ASSERT_TRUE(GetBufLine(ChannelBuffer(kCh), first, l));
    EXPECT_EQ(l.view(), "N0EVL > ../x  1 lines  10 bytes");
    EXPECT_TRUE(MarkGoneMails(list));
    EXPECT_EQ(list.mails[0].from, "-");
    EXPECT_EQ(list.mails[0].to, "-");
    EXPECT_EQ(list.mails[0].bytes, 0);
    EXPECT_EQ(list.mails[1].from, "N0EVL");
    // A mail already marked is not reported again, so the result tells whether this call changed a
    // row.
    EXPECT_FALSE(MarkGoneMails(list));  // nothing new
    std::string path;
    EXPECT_FALSE(WriteMailToTemp(list, list.mails[0], path));
    EXPECT_FALSE(SelectMail(list, list.mails[0]));
}

TEST_F(MailBuffer, BulletinToDotDotIsSavedUnderTheBulletinFolder) {
    MailList list = ScanChannelMails(kCh);
    ASSERT_EQ(list.mails.size(), 2u);
    ASSERT_TRUE(SelectMail(list, list.mails[1]));
    env.ui.dialogPath.clear();  // the dialog shows the proposal; Cancel
    EXPECT_FALSE(SaveSelectionCommand(kCh, &list.mails[1]));
    ASSERT_FALSE(env.ui.calls.empty());
    const std::string proposed = env.ui.calls.back().text;
    // Resolves any ".." in the path, which weakly_canonical can do although the file does not
    // exist yet. The slash at the end keeps a neighbouring folder such as BULLx from passing as a
    // match.
    const auto bull = std::filesystem::weakly_canonical(dir.File("BULL")).string() + "/";
    EXPECT_EQ(std::filesystem::weakly_canonical(proposed).string().rfind(bull, 0), 0u) << proposed;
    // The recipient "../x" used as it stands below BULL would lead here, one folder up.
    EXPECT_FALSE(std::filesystem::exists(dir.File("x")));

    // The same save again, this time with the dialog confirming the path that was proposed.
    env.ui.dialogPath = proposed;
    ASSERT_TRUE(SaveSelectionCommand(kCh, &list.mails[1]));
    EXPECT_NE(test::ReadFile(proposed).find("From: N0EVL @ N0BBS\r\n"), std::string::npos);
}

// The exists dialog answered as told; everything else goes to the fake.
class ExistsUi final : public IUi {
  public:
    // Keeps a reference only, so the wrapped interface must outlive this object.
    explicit ExistsUi(IUi& rest) : rest_(rest) {}
    UiAnswer MessageBox(const std::string& c, const std::string& t, UiButtons b,
                        UiIcon i) override {
        return rest_.MessageBox(c, t, b, i);
    }
    void TimedInfoBox(const std::string& c, const std::string& t, int s) override {
        rest_.TimedInfoBox(c, t, s);
    }
    bool FileOpenDialog(std::string& p, const std::string& t, const std::string& d,
                        const std::string& m) override {
        return rest_.FileOpenDialog(p, t, d, m);
    }
    bool FileSaveDialog(std::string& p, const std::string& t, const std::string& d) override {
        return rest_.FileSaveDialog(p, t, d);
    }
    ExistsChoice ExistsDialog(const std::string& path, const std::string& question) override {
        // Path and question are kept as one string, parted by a blank; the test builds the same
        // string to compare.
        asked.push_back(path + " " + question);
        return choice;
    }
    ExistsChoice choice = ExistsChoice::Cancel;
    std::vector<std::string> asked;

  private:
    IUi& rest_;
};

TEST_F(MailBuffer, AnExistingFileGoesToTheExistsDialog) {
    MailList list = ScanChannelMails(kCh);
    ASSERT_FALSE(list.mails.empty());
    ASSERT_TRUE(SelectMail(list, list.mails[0]));
    const std::string file = dir.File("saved.txt");
    env.ui.dialogPath = file;
    ExistsUi ui(env.ui);
    TheEnv().ui = &ui;
    struct Case {
        ExistsChoice choice;
        bool saved;
        bool keepsOld;
        size_t copies;
    };
    for (const Case& c :
         {Case{ExistsChoice::Cancel, false, true, 0}, Case{ExistsChoice::Append, true, true, 1},
          Case{ExistsChoice::Overwrite, true, false, 1}}) {
        // Written afresh for each case, so an append or overwrite does not carry over into the
        // next one. The selection is made once, before the loop, and serves all three saves.
        test::WriteFile(file, "old text\r\n");
        ui.choice = c.choice;
        ui.asked.clear();
        // Asked for before the save, while the file still has its old content.
        const std::string question = ExistsQuestion(file);
        EXPECT_EQ(SaveSelectionCommand(kCh, nullptr), c.saved);
        ASSERT_EQ(ui.asked.size(), 1u);
        EXPECT_EQ(ui.asked[0], file + " " + question);
        const std::string text = test::ReadFile(file);
        // rfind with position 0 matches only at the very start, so this tells whether the old text
        // is still in front of the mail.
        EXPECT_EQ(text.rfind("old text", 0) == 0, c.keepsOld) << text;
        size_t copies = 0;
        for (size_t at = text.find("From: N0XYZ"); at != std::string::npos;
             at = text.find("From: N0XYZ", at + 1))
            ++copies;
        EXPECT_EQ(copies, c.copies);
    }
    TheEnv().ui = &env.ui;
}

}  // namespace
}  // namespace qv
