// Mail headers in a channel's received text, in the two forms mailboxes
// write, and the mail entries found.
//
// Form 1 (word based; header words are settings, matched by LineStartsWith):
//   N0XYZ > ALL  3 lines  120 bytes     sender, receiver, line count, size
//   From: N0XYZ @ N0BBS                 sender (receiver cleared)
//   To: ALL @ N0BBS                     receiver
//   Sent: 970312/1455                   YYMMDD, then HHMM
//   Subject: text                       subject (39 characters)
//   Bid: ID                             bulletin id
// Form 2 (columns, 0-based): a line of at least 54 characters with "de:" at
// 17..19, "." at 29 and 32, ":" at 38 and "By" at 53..54; sender 0..30 up to
// a blank or "@", receiver 20..50 up to a blank, date dd.mm.yy at 27, time
// hh:mm at 36, size in 46..51. The next line is the subject, the one after
// it "*** Bulletin-ID: ID" (bid from column 17).
//
// The text is read through IMailLines, so the parsers work on any buffer.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

inline constexpr int kMaxMails = 148;

// Lines 0..LineCount()-1, oldest first.
class IMailLines {
  public:
    virtual ~IMailLines() = default;
    virtual int LineCount() const = 0;
    // false when out of range; received: the line holds received text.
    virtual bool Line(int index, std::string& text, bool& received) const = 0;
};

struct MailEntry {
    int number = 0;  // from 1, in the order found
    int32_t bytes = 0;
    int firstLine = -1, lastLine = -1;
    int lines = 0;
    std::string from, to, subject, bid;  // at most 31, 32, 39, 14 characters
    int day = 0, month = 0, year = 0, hour = 0, minute = 0;
    bool personal = false;
};

// The scan settings (Mmr… keys).
struct HeaderWords {
    std::array<std::string, 3> from;
    std::array<std::string, 2> to, subject, bid, sent;
    int lastLineDelta = 0;
    int tailLineCount = 4;
    int searchTailLines = 5;
    std::string promptStart1, promptStart2;
};

// From the settings of the program.
HeaderWords HeaderWordsFromSettings();

// The word (at least 2 characters) occurs in the line, case-insensitive,
// at its first or second character.
bool LineStartsWith(std::string_view line, std::string_view word);

// From `line` on; true with the entry filled when a mail was found. `line`
// moves past what was scanned either way.
bool ScanHeaderForm1(const IMailLines& lines, const HeaderWords& words, MailEntry& entry,
                     int& line);
bool ScanHeaderForm2(const IMailLines& lines, const HeaderWords& words, MailEntry& entry,
                     int& line);

// The mail manager's scan: form 1 from the start with bit 0 of `forms`,
// then form 2 with bit 1; numbered from 1, at most kMaxMails. `isOwnCall`
// tells whether a "to" field holds one of the own calls (personal mail).
std::vector<MailEntry> ScanMails(const IMailLines& lines, const HeaderWords& words, int forms,
                                 bool (*isOwnCall)(std::string_view));

// The sender of the last form-1 header at or above `currentLine` (at most
// 500 lines up); "" when none.
std::string FindMailSender(const IMailLines& lines, const HeaderWords& words, int currentLine);

}  // namespace qv
