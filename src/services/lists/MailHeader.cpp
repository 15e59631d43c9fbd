/*
 * Finds mails in received text by their headers and works out the lines each one covers. ScanMails
 * runs the two header forms over the whole text, one after the other; a scanner fills one entry,
 * moves the caller's line forward and is called again from there. Form 1 collects keyword lines
 * until the entry is complete, form 2 recognises a single line by fixed columns. Both finish
 * through FinishLastLine, which corrects the estimated end by a nearby mailbox prompt. The
 * keywords come from the settings through HeaderWordsFromSettings.
 */
#include "services/lists/MailHeader.h"

#include <algorithm>
#include <cctype>

#include "config/Settings.h"

namespace qv {
namespace {

constexpr int kSenderScanLines = 500;

// The cast is needed because tolower() is undefined for negative values other than EOF, which a
// signed char above 127 would give.
char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool ContainsNoCase(std::string_view text, std::string_view word) {
    if (word.size() > text.size()) return false;
    for (size_t i = 0; i + word.size() <= text.size(); ++i)
        if (EqualNoCase(text.substr(i, word.size()), word)) return true;
    return false;
}

// Runs of separators count as one and empty pieces are dropped, so piece numbers do not depend on
// the amount of spacing.
std::vector<std::string> Split(std::string_view text, std::string_view seps) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : text) {
        if (seps.find(c) != std::string_view::npos) {
            if (!cur.empty()) out.push_back(std::move(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(std::move(cur));
    return out;
}

std::string Piece(std::string_view text, std::string_view seps, size_t index, size_t max) {
    auto pieces = Split(text, seps);
    return index < pieces.size() ? pieces[index].substr(0, max) : std::string();
}

// A number written with digits only; -1 otherwise.
long Number(std::string_view text, size_t maxDigits) {
    // The digit limit also prevents overflow: the callers pass at most 9, and 999999999 fits a
    // 32-bit long.
    if (text.empty() || text.size() > maxDigits) return -1;
    long v = 0;
    for (char c : text) {
        if (!IsDigit(c)) return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

int TwoDigits(std::string_view text, size_t at) {
    if (at + 2 > text.size() || !IsDigit(text[at]) || !IsDigit(text[at + 1])) return -1;
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

template <size_t N>
bool StartsWithAny(std::string_view line, const std::array<std::string, N>& words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const std::string& w) { return LineStartsWith(line, w); });
}

enum class Form1Line { Other, LinesBytes, From, To, Sent, Subject, Bid };

// The order decides when a line fits several kinds. A line with both "lines" and "bytes" is taken
// as the size line even if it begins with a sender word.
Form1Line Classify(std::string_view t, const HeaderWords& w) {
    if (ContainsNoCase(t, "lines") && ContainsNoCase(t, "bytes")) return Form1Line::LinesBytes;
    if (StartsWithAny(t, w.from)) return Form1Line::From;
    if (StartsWithAny(t, w.to)) return Form1Line::To;
    if (StartsWithAny(t, w.sent)) return Form1Line::Sent;
    if (StartsWithAny(t, w.subject)) return Form1Line::Subject;
    if (StartsWithAny(t, w.bid)) return Form1Line::Bid;
    return Form1Line::Other;
}

// "N0XYZ > ALL  3 lines  120 bytes": false unless both numbers are there.
bool TakeLinesBytes(std::string_view t, MailEntry& m) {
    // The example splits into "N0XYZ", "ALL", "3", "lines", "120", "bytes"; the number is the
    // piece in front of its word, hence the loop from 1.
    auto pieces = Split(t, "> ,");
    long lines = -1, bytes = -1;
    for (size_t i = 1; i < pieces.size(); ++i) {
        if (EqualNoCase(pieces[i], "lines")) lines = Number(pieces[i - 1], 9);
        if (EqualNoCase(pieces[i], "bytes")) bytes = Number(pieces[i - 1], 9);
    }
    if (lines < 0 || bytes < 0 || pieces.size() < 2) return false;
    m.from = pieces[0].substr(0, 31);
    m.to = pieces[1].substr(0, 32);
    m.lines = static_cast<int>(std::min(lines, 65535L));
    m.bytes = static_cast<int32_t>(std::min(bytes, 0x7fffffffL));
    // This line opens a new header, so subject and BID of an earlier one must not carry over.
    m.subject.clear();
    m.bid.clear();
    return true;
}

// "Sent: 970312/1455": the date counts only when every part is in range.
void TakeSent(std::string_view t, MailEntry& m) {
    // The example gives "Sent", "970312", "1455", so 97-03-12 and 14:55. A time piece of 3
    // characters or less is refused, and nothing is stored until all parts have been checked.
    auto pieces = Split(t, ": /@");
    if (pieces.size() < 3 || pieces[1].size() != 6 || Number(pieces[1], 6) < 0) return;
    if (pieces[2].size() <= 3) return;
    int year = TwoDigits(pieces[1], 0), month = TwoDigits(pieces[1], 2),
        day = TwoDigits(pieces[1], 4);
    int hour = TwoDigits(pieces[2], 0), minute = TwoDigits(pieces[2], 2);
    if (month < 1 || month > 12 || day < 0 || day > 31 || hour < 0 || hour > 24 || minute < 0 ||
        minute > 59)
        return;
    m.year = year, m.month = month, m.day = day, m.hour = hour, m.minute = minute;
}

std::string SubjectOf(std::string_view t) {
    // The first 4 characters are taken as part of the keyword, then the rest of it up to a colon
    // or blank is passed. "Subject: Hello" reaches the colon at 7 and returns the text from 9,
    // "Hello". Without a separator the result is empty.
    size_t i = std::min<size_t>(4, t.size());
    while (i < t.size() && t[i] != ':' && t[i] != ' ') ++i;
    while (i < t.size() && (t[i] == ':' || t[i] == ' ')) ++i;
    return std::string(t.substr(i, 39));
}

// A header without subject or with 0 bytes does not count as complete; date and BID are optional.
bool Complete(const MailEntry& m) {
    return !m.from.empty() && !m.to.empty() && !m.subject.empty() && m.bytes != 0;
}

// The last line from a count of lines (or bytes), moved in front of a
// mailbox prompt found near it.
void FinishLastLine(const IMailLines& lines, const HeaderWords& w, MailEntry& m, int last) {
    const int n = lines.LineCount();
    // The upper bound is raised to firstLine if necessary, because std::clamp requires low <=
    // high.
    last = std::clamp(last, m.firstLine, std::max(m.firstLine, n - 1));
    if (!w.promptStart1.empty() || !w.promptStart2.empty()) {
        int from = std::max(m.firstLine + 1, last - w.searchTailLines);
        int to = std::min(n - 1, last + w.searchTailLines);
        std::string t;
        bool rx = false;
        for (int l = from; l <= to; ++l) {
            if (!lines.Line(l, t, rx)) break;
            if (LineStartsWith(t, w.promptStart1) || LineStartsWith(t, w.promptStart2)) {
                last = l - 1;
                break;
            }
        }
    }
    m.lastLine = last;
}

}  // namespace

HeaderWords HeaderWordsFromSettings() {
    const Settings& s = Cfg();
    HeaderWords w;
    w.from = {s.MmrFromToken1.c_str(), s.MmrFromToken2.c_str(), s.MmrFromToken3.c_str()};
    w.to = {s.MmrToToken1.c_str(), s.MmrToToken2.c_str()};
    w.subject = {s.MmrSubjToken1.c_str(), s.MmrSubjToken2.c_str()};
    w.bid = {s.MmrBIDToken1.c_str(), s.MmrBIDToken2.c_str()};
    w.sent = {s.MmrSentToken1.c_str(), s.MmrSentToken2.c_str()};
    w.lastLineDelta = s.MmrLastLineDelta;
    w.tailLineCount = s.MmrTailLineCnt;
    w.searchTailLines = s.MmrSearchTailLn;
    w.promptStart1 = s.MmrPromptStart1.c_str();
    w.promptStart2 = s.MmrPromptStart2.c_str();
    return w;
}

// The word may start in column 0 or 1, so one leading character is tolerated. A word of fewer than
// 2 characters matches nothing, which also switches off settings left empty.
bool LineStartsWith(std::string_view line, std::string_view word) {
    if (word.size() < 2) return false;
    for (size_t at = 0; at < 2; ++at)
        if (at + word.size() <= line.size() && EqualNoCase(line.substr(at, word.size()), word))
            return true;
    return false;
}

// `line` is both start and result: on success it is where the next scan resumes, always behind the
// line that completed this header. `entry` is written only on success.
bool ScanHeaderForm1(const IMailLines& lines, const HeaderWords& w, MailEntry& entry, int& line) {
    MailEntry m;
    int fromLine = -1, shortLines = 0, tail = 0;
    bool complete = false;
    std::string t;
    bool rx = false;
    for (line = std::max(line, 0); line < lines.LineCount(); ++line) {
        // After completion up to tailLineCount further lines are examined, so a date or BID that
        // follows the subject still gets into the entry. Lines that were not received use up this
        // count as well.
        if (complete && tail-- <= 0) break;
        if (!lines.Line(line, t, rx) || !rx) continue;
        if (t.size() <= 4) {
            // Three short lines before completion, not necessarily in a row, discard what was
            // gathered, so pieces of distant text are not joined into one header.
            if (!complete && ++shortLines >= 3) {
                m = MailEntry{};
                fromLine = -1;
                shortLines = 0;
            }
            continue;
        }
        Form1Line kind = Classify(t, w);
        // A further header begins the next mail.
        if (complete &&
            (kind == Form1Line::LinesBytes || kind == Form1Line::From || kind == Form1Line::To))
            break;
        switch (kind) {
            case Form1Line::LinesBytes:
                // firstLine is set only by a size line, and completion below tests it, so sender
                // and receiver lines alone do not make a mail.
                if (TakeLinesBytes(t, m)) m.firstLine = fromLine = line;
                break;
            case Form1Line::From:
                m.from = Piece(t, ": @", 1, 31);
                // A new sender line drops the old receiver, so the two always come from the same
                // header. It also moves the line from which the mail's length is counted.
                m.to.clear();
                fromLine = line;
                break;
            case Form1Line::To:
                m.to = Piece(t, ": @", 1, 32);
                break;
            case Form1Line::Sent:
                TakeSent(t, m);
                break;
            case Form1Line::Subject:
                m.subject = SubjectOf(t);
                break;
            case Form1Line::Bid:
                m.bid = Piece(t, ": ", 1, 14);
                break;
            case Form1Line::Other:
                break;
        }
        if (!complete && m.firstLine >= 0 && Complete(m)) {
            complete = true;
            tail = w.tailLineCount;
        }
    }
    if (!complete) return false;
    FinishLastLine(lines, w, m, fromLine + m.lines + w.lastLineDelta);
    entry = m;
    return true;
}

bool ScanHeaderForm2(const IMailLines& lines, const HeaderWords& w, MailEntry& entry, int& line) {
    std::string t;
    bool rx = false;
    for (line = std::max(line, 0); line < lines.LineCount(); ++line) {
        // "By" ends at column 54, so the line has at least 55 characters.
        if (!lines.Line(line, t, rx) || !rx || t.size() < 55) continue;
        // The fixed characters are tested first; together with the length check they make the
        // column reads below stay inside the line.
        if (Lower(t[17]) != 'd' || Lower(t[18]) != 'e' || t[19] != ':' || t[29] != '.' ||
            t[32] != '.' || t[38] != ':' || t[53] != 'B' || t[54] != 'y')
            continue;
        MailEntry m;
        m.day = TwoDigits(t, 27), m.month = TwoDigits(t, 30), m.year = TwoDigits(t, 33);
        m.hour = TwoDigits(t, 36), m.minute = TwoDigits(t, 39);
        if (m.month < 1 || m.month > 12 || m.day < 0 || m.day > 31 || m.hour < 0 || m.hour > 24 ||
            m.minute < 0 || m.minute > 59 || m.year < 0)
            continue;
        // The views point into `t`, so sender, receiver and size must be copied out before the
        // next Line() call refills it.
        std::string_view v = t;
        std::string_view sender = v.substr(0, 31);
        // find_first_of() returns npos when there is no blank or "@"; the minimum then keeps all
        // 31 characters.
        m.from = std::string(sender.substr(0, std::min(sender.find_first_of(" @"), size_t{31})));
        std::string_view receiver = v.substr(20, 31);
        m.to = std::string(receiver.substr(0, receiver.find(' '))).substr(0, 32);
        auto sizeText = Split(v.substr(46, 6), " ");
        // The size field must hold exactly one number; anything else counts as 0 bytes, which
        // gives a mail without body lines.
        long size = sizeText.size() == 1 ? Number(sizeText[0], 6) : -1;
        m.bytes = static_cast<int32_t>(std::max(size, 0L));
        m.firstLine = line;
        int next = line + 1;
        if (lines.Line(next, t, rx)) {
            m.subject = t.substr(0, 39);
            ++next;
            if (lines.Line(next, t, rx) && t.size() > 20 && t.rfind("*** Bulletin-ID:", 0) == 0) {
                // The marker takes 16 characters and a separator follows, so the identifier starts
                // at 17 and ends at the first blank or after 14 characters.
                std::string_view id = std::string_view(t).substr(17, 14);
                m.bid = std::string(id.substr(0, id.find(' ')));
                ++next;
            }
        }
        // The body: as many lines as the size needs (a line end counts).
        int last = next - 1;
        long sum = 0;
        for (int l = next; l < lines.LineCount() && sum < m.bytes; ++l) {
            if (!lines.Line(l, t, rx)) break;
            // With 20 bytes and lines of 9 characters, each line counts 10, so the loop stops
            // after two and `lines` becomes 2. A line that passes the size is still included.
            sum += static_cast<long>(t.size()) + 1;
            last = l;
        }
        m.lines = last - next + 1;
        FinishLastLine(lines, w, m, last);
        // The search resumes at the first line of the body, not behind its end, so a size that is
        // too large cannot hide the next header.
        line = next;
        entry = m;
        return true;
    }
    return false;
}

std::vector<MailEntry> ScanMails(const IMailLines& lines, const HeaderWords& words, int forms,
                                 bool (*isOwnCall)(std::string_view)) {
    std::vector<MailEntry> mails;
    MailEntry e;
    using Scan = bool (*)(const IMailLines&, const HeaderWords&, MailEntry&, int&);
    const Scan scans[] = {ScanHeaderForm1, ScanHeaderForm2};
    for (int form = 0; form < 2; ++form) {
        if (!(forms & (1 << form))) continue;
        int line = 0;
        // The limit covers both forms together and is tested before the scan, so a full list ends
        // the work without another pass.
        while (static_cast<int>(mails.size()) < kMaxMails && scans[form](lines, words, e, line)) {
            e.number = static_cast<int>(mails.size()) + 1;
            // A mail without a BID counts as personal whatever its receiver; the callback may be
            // null and is then skipped.
            e.personal = e.bid.empty() || (isOwnCall && isOwnCall(e.to));
            mails.push_back(e);
        }
    }
    return mails;
}

// Searches upwards from the current line, so the nearest header above wins. A sender line counts
// only with a receiver line directly below it, which rules out body text that merely starts with a
// sender word.
std::string FindMailSender(const IMailLines& lines, const HeaderWords& w, int currentLine) {
    std::string t, next;
    bool rx = false, nextRx = false;
    int stop = std::max(-1, currentLine - kSenderScanLines);
    for (int l = std::min(currentLine, lines.LineCount() - 1); l > stop; --l) {
        if (!lines.Line(l, t, rx) || !rx || t.size() <= 4 || !StartsWithAny(t, w.from)) continue;
        if (lines.Line(l + 1, next, nextRx) && StartsWithAny(next, w.to))
            return Piece(t, ": @", 1, 31);
    }
    return "";
}

}  // namespace qv
