/*
 * Checks how mails are found in the text of a mailbox and which file name is proposed for saving
 * one. The mail texts go through MailLines, which strips the "> " of a sent line and flags it as
 * not received, so expected line numbers are indices from 0. The form scanners fill a MailEntry
 * and move the caller's line index on, so the next call resumes after the mail just found.
 * ScanMails gathers both forms in one list, while the save name test fills its MailEntry by hand.
 */
#include <gtest/gtest.h>

#include "MailLinesFixture.h"
#include "services/lists/MailHeader.h"
#include "services/lists/MailSaveName.h"

namespace qv {
namespace {

using test::MailLines;

HeaderWords Words() {
    // The words are in lower case while the texts write "From:" and "Subject:", so the scans need
    // a match that ignores case.
    HeaderWords w;
    w.from = {"from", "de ", ""};
    w.to = {"to", ""};
    w.subject = {"subj", ""};
    w.bid = {"bid", "bulletin id"};
    w.sent = {"sent", ""};
    w.promptStart1 = ".<";
    w.promptStart2 = "--------";
    return w;
}

// Two mails of form 1 as a mailbox sends them after "R 1;2".
std::vector<std::string> Form1Text() {
    return {
        "> R 1;2",
        "N0XYZ > ALL  2 lines  40 bytes",
        "From: N0XYZ @ N0BBS",
        "To: ALL @ N0BBS",
        "Sent: 970312/1455",
        "Subject: Welcome to the simulator",
        "Bid: 1234N0BBS",
        "",
        "First line of the mail body.",
        "Second line.",
        "N0CHT > N0AAA  1 lines  6 bytes",
        "From: N0CHT @ N0BBS",
        "To: N0AAA @ N0BBS",
        "Sent: 971301/2570",  // month 13 and minute 70: no date
        "Subject: Private",
        "",
        "Hello",
        "N0BBS>",
    };
}

TEST(MailHeader, Form1FindsBothMailsWithTheirFields) {
    MailLines lines(Form1Text());
    HeaderWords w = Words();
    MailEntry m;
    // Start index and cursor in one; it is not reset between the calls, or the first mail would be
    // found again.
    int line = 0;
    ASSERT_TRUE(ScanHeaderForm1(lines, w, m, line));
    EXPECT_EQ(m.from, "N0XYZ");
    EXPECT_EQ(m.to, "ALL");
    EXPECT_EQ(m.subject, "Welcome to the simulator");
    EXPECT_EQ(m.bid, "1234N0BBS");
    EXPECT_EQ(m.bytes, 40);
    EXPECT_EQ(m.lines, 2);
    EXPECT_EQ(m.firstLine, 1);
    EXPECT_EQ(m.lastLine, 2 + 2);  // the From line plus the line count
    EXPECT_EQ((std::vector<int>{m.day, m.month, m.year, m.hour, m.minute}),
              (std::vector<int>{12, 3, 97, 14, 55}));

    ASSERT_TRUE(ScanHeaderForm1(lines, w, m, line));
    EXPECT_EQ(m.from, "N0CHT");
    EXPECT_EQ(m.to, "N0AAA");
    EXPECT_EQ(m.subject, "Private");
    // The entry is reused and held "1234N0BBS" before, so an empty bid also shows that nothing
    // carries over from the first mail.
    EXPECT_TRUE(m.bid.empty());
    EXPECT_EQ(m.month, 0);  // out of range: not taken
    EXPECT_FALSE(ScanHeaderForm1(lines, w, m, line));
}

TEST(MailHeader, Form1IncompleteOrCutHeadersGiveNoMail) {
    // In the case of sent lines MailLines has removed the mark, so the text itself reads like a
    // header and only the received flag rules it out.
    const std::vector<std::vector<std::string>> texts = {
        // cut before the subject
        {"N0XYZ > ALL  2 lines  40 bytes", "From: N0XYZ @ N0BBS", "To: ALL"},
        // no size
        {"N0XYZ > ALL  2 lines  bytes", "From: N0XYZ", "To: ALL", "Subject: x"},
        // three short lines between the size and the subject reset it
        {"N0XYZ > ALL  2 lines  40 bytes", "", "ab", "", "To: ALL", "Subject: x"},
        // sent by us, not received
        {"> N0XYZ > ALL  2 lines  40 bytes", "> To: ALL", "> Subject: x"},
        {},
        {"lines bytes", "Subject:", "To"},
    };
    for (size_t i = 0; i < texts.size(); ++i) {
        MailLines lines(texts[i]);
        MailEntry m;
        int line = 0;
        EXPECT_FALSE(ScanHeaderForm1(lines, Words(), m, line)) << i;
        // A failed scan leaves the index at the line count, 0 for the empty text, so a caller's
        // loop comes to an end.
        EXPECT_EQ(line, lines.LineCount()) << i;
    }
}

std::string Form2Header(const std::string& from, const std::string& to, const std::string& date,
                        const std::string& size) {
    std::string h(58, ' ');
    // Overwrites as many blanks as the text is long, so the width stays 58 and the later columns
    // do not move.
    auto put = [&h](size_t col, const std::string& text) { h.replace(col, text.size(), text); };
    put(0, from);
    put(17, "de:");
    put(20, to);
    put(27, date);
    put(46, size);
    put(53, "Bytes");
    return h;
}

TEST(MailHeader, Form2ColumnsAndSize) {
    MailLines lines({
        "Some text before", Form2Header("N0CHT @ N0BBS", "CLUB", "12.03.97 14:55", "    25"),
        "Weekend contest", "*** Bulletin-ID: 5678N0BBS", "",
        "Contest on Saturday.",  // 21 bytes with its line end
        "Log sheets.", "N0BBS>", Form2Header("N0XYZ", "ALL", "32.03.97 14:55", "    10"),  // day 32
        "Bad date", Form2Header("N0XYZ", "ALL", "01.01.97 10:00", "    10").substr(0, 54),  // cut
    });
    MailEntry m;
    int line = 0;
    ASSERT_TRUE(ScanHeaderForm2(lines, Words(), m, line));
    EXPECT_EQ(m.from, "N0CHT");
    EXPECT_EQ(m.to, "CLUB");
    EXPECT_EQ(m.subject, "Weekend contest");
    EXPECT_EQ(m.bid, "5678N0BBS");
    EXPECT_EQ(m.bytes, 25);
    EXPECT_EQ((std::vector<int>{m.day, m.month, m.year, m.hour, m.minute}),
              (std::vector<int>{12, 3, 97, 14, 55}));
    EXPECT_EQ(m.firstLine, 1);
    EXPECT_EQ(m.lastLine, 6);
    EXPECT_FALSE(ScanHeaderForm2(lines, Words(), m, line));
}

TEST(MailHeader, ScanNumbersMailsAndFindsPromptEnd) {
    std::vector<std::string> text = Form1Text();
    text.insert(text.begin() + 9, ".<end of mail");  // prompt start inside the count
    text.push_back(Form2Header("N0CHT", "N0AAA", "12.03.97 14:55", "     5"));
    text.push_back("Form two");
    text.push_back("*** Bulletin-ID: 99N0BBS");
    text.push_back("Hi");
    MailLines lines(text);
    // The plus turns the lambda into a plain function pointer, which works only while it captures
    // nothing.
    auto own = +[](std::string_view to) { return to == "N0AAA"; };
    std::vector<MailEntry> mails = ScanMails(lines, Words(), 3, own);
    ASSERT_EQ(mails.size(), 3u);
    EXPECT_EQ(mails[0].number, 1);
    // ScanHeaderForm1 alone gives 4 for this mail, from the line count; here the prompt start
    // inserted at index 9 sets the end.
    EXPECT_EQ(mails[0].lastLine, 8);  // the line before ".<"
    EXPECT_FALSE(mails[0].personal);  // a bulletin id
    EXPECT_TRUE(mails[1].personal);
    EXPECT_EQ(mails[2].number, 3);
    EXPECT_EQ(mails[2].subject, "Form two");
    // This mail has a bulletin id as well, so the own call outweighs it.
    EXPECT_TRUE(mails[2].personal);  // addressed to an own call
    // The third argument is no limit on the number of mails: the text holds two of form 1 and one
    // of form 2, and 3 finds all three, 2 only one, 0 none.
    EXPECT_EQ(ScanMails(lines, Words(), 2, own).size(), 1u);
    EXPECT_EQ(ScanMails(lines, Words(), 0, own).size(), 0u);
}

TEST(MailHeader, LineStartsWithAndSender) {
    struct Case {
        const char* line;
        const char* word;
        bool starts;
    } cases[] = {
        {"From: N0XYZ", "from", true},
        {" FROM N0XYZ", "from", true},
        {"  from", "from", false},
        {"fro", "from", false},
        {"x", "x", false},
        {"de N0XYZ", "de ", true},
    };
    // The word may begin at column 0 or 1, but not at 2.
    for (const Case& c : cases) EXPECT_EQ(LineStartsWith(c.line, c.word), c.starts) << c.line;

    MailLines lines(Form1Text());
    // The search runs upwards and the nearest From line wins: index 11 from 17, index 2 from 9,
    // and none at or above 1.
    EXPECT_EQ(FindMailSender(lines, Words(), 17), "N0CHT");
    EXPECT_EQ(FindMailSender(lines, Words(), 9), "N0XYZ");
    EXPECT_EQ(FindMailSender(lines, Words(), 1), "");
}

TEST(MailSaveName, FieldsFromTheAirStayOneComponent) {
    MailSaveSettings s;
    s.bulletinDir = "/home/op/MAILS";
    s.bulletinExt = ".MMR";
    s.personalDir = "/home/op/P";
    s.personalExt = ".TXT";
    s.longNames = false;
    MailEntry m;
    m.to = "../x";
    m.bid = "..\\..\\etc/passwdXYZ";
    m.number = 7;
    MailSaveName out;
    ASSERT_TRUE(ProposeMailSaveName(m, s, out));
    EXPECT_EQ(out.dir, "/home/op/MAILS/_x");
    // Separators become "_" and leading dots go, which gives "_.._etc_passwdXYZ"; without long
    // names the first 8 characters remain.
    EXPECT_EQ(out.file, "/home/op/MAILS/_x/_.._etc_.MMR");
    m.personal = true;
    ASSERT_TRUE(ProposeMailSaveName(m, s, out));
    // A personal mail is named after its number and gets no directory for the addressee.
    EXPECT_EQ(out.file, "/home/op/P/7.TXT");
    s.mode = 0;
    EXPECT_FALSE(ProposeMailSaveName(m, s, out));

    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"ALL", "ALL"}, {"..", "_"}, {"", "_"}, {"a/b\\c:d", "a_b_c_d"}, {" .hid", "hid"}};
    // A name with nothing left, such as ".." or the empty one, becomes "_", so the path never gets
    // an empty component.
    for (const Case& c : cases) EXPECT_EQ(SafePathComponent(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace qv
