/*
 * Turns selected lines of a message list into a compact read list and expands that list into box
 * commands. BuildReadCommand takes number and board from the first matching pattern, or the board
 * from a heading further up through FindBoard, and colours each line it uses. The list holds
 * marker bytes in place of the command, the suffix and a repeated board, so ExpandForMode can make
 * read, erase, header or transfer commands from the same list. The two clearing functions take the
 * colour off again.
 */
#include "display/BoxRead.h"

#include <algorithm>
#include <cstdint>

#include "display/Selection.h"

namespace qv {
namespace {

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr size_t kBoardMax = 40;
constexpr size_t kNumberMax = 12;
constexpr size_t kFoundBoardMax = 39;
constexpr size_t kPrefixForLookup = 4;  // a lookup needs a prefix longer than this

bool PrefixLookupWanted(const BoxTemplates& t) {
    for (int i = 0; i < t.prefixCount; ++i)
        if (t.prefix[static_cast<size_t>(i)].size() > kPrefixForLookup) return true;
    return false;
}

long long NumberValue(std::string_view digits) {
    // A matched number has at most 12 digits, which fits a long long.
    long long v = 0;
    for (char c : digits) v = v * 10 + (c - '0');
    return v;
}

// The first pattern that matches decides.
ListMatch MatchAny(std::string_view line, const BoxTemplates& t) {
    for (int i = 0; i < t.patternCount; ++i) {
        ListMatch m = MatchListLine(line, t.pattern[static_cast<size_t>(i)].view());
        if (m.matched) return m;
    }
    return {};
}

// Lines the read commands look at: the clamped selection, at most 200 after
// its start.
void SelectedLines(TextBuffer& b, int& from, int& to) {
    SelRange r = ClampSelection(b);
    from = std::max(0, r.startLine);
    to = std::min(r.endLine, from + kReadLinesMax);
}

}  // namespace

// Compares pattern and line position by position, ignoring case in literal characters. Pattern
// "NNNN_RRRR" on " 123 TEST" gives number 123 and board TEST, as N skips blanks and points. Text
// beyond the pattern's length is not looked at.
ListMatch MatchListLine(std::string_view line, std::string_view pattern) {
    ListMatch m;
    if (pattern.empty() || line.size() < pattern.size()) return m;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // A full board or number ends the comparison; the line still matches, with the rest of the
        // pattern untested.
        if (m.board.size() >= kBoardMax || m.number.size() >= kNumberMax) break;
        const char p = Upper(pattern[i]);
        const char c = line[i];
        switch (p) {
            case '*':
                break;
            case 'C':
                m.noBoard = true;
                [[fallthrough]];
            case 'N':
                if (IsDigit(c))
                    m.number.push_back(c);
                else if (c != '.' && c != ' ')
                    return {};
                break;
            case 'R':
                if (c != '.' && c != ' ') m.board.push_back(c);
                break;
            case '_':
                if (c != ' ') return {};
                break;
            default:
                if (Upper(c) != p) return {};
        }
    }
    // A C anywhere in the pattern makes its lines board-less.
    for (char p : pattern) m.noBoard = m.noBoard || Upper(p) == 'C';
    m.matched = true;
    return m;
}

// Searches upwards from the line itself, so the nearest heading wins. Unlike MatchListLine, it
// compares prefixes with case.
std::string FindBoard(const TextBuffer& b, int line, const BoxTemplates& t) {
    BufLine l;
    const int stop = std::max(0, line - (kBoardSearchLines - 1));
    for (int i = std::min(line, b.lastLine); i >= stop; --i) {
        if (!GetBufLine(b, i, l)) continue;
        std::string_view text = l.view();
        for (int k = 0; k < t.prefixCount; ++k) {
            std::string_view prefix = t.prefix[static_cast<size_t>(k)].view();
            if (prefix.empty() || text.substr(0, prefix.size()) != prefix) continue;
            std::string_view rest = text.substr(prefix.size());
            size_t from = rest.find_first_not_of(" :");
            // A heading with nothing after its prefix ends the search; an older heading further up
            // would belong to another board.
            if (from == std::string_view::npos) return {};
            rest = rest.substr(from);
            // Without a closing blank or colon the find gives npos, and the minimum then limits
            // the board to 39 characters.
            size_t end = std::min(rest.find_first_of(" :"), kFoundBoardMax);
            return std::string(rest.substr(0, end));
        }
    }
    return {};
}

// Appends one group per run of consecutive numbers on the same board. Lines TEST 5, 6, 7 and 9
// give: command mark, " TEST 5-7", suffix mark, "; ", command mark, blank, same-board mark, "TEST
// 9", suffix mark. Returns whether at least one line was taken.
bool BuildReadCommand(std::string& readList, TextBuffer& b, size_t limit, int& lineCounter,
                      const BoxTemplates& t, int boxReadLen) {
    int from, to;
    SelectedLines(b, from, to);
    // A list from an earlier call is continued along with its count; only an empty list starts a
    // new count.
    if (readList.empty()) lineCounter = 0;
    const bool lookup = PrefixLookupWanted(t);
    const char suffixMark = static_cast<char>(kMarkSuffix);

    bool marked = false, anyGroup = false, rangeOpen = false;
    std::string prevBoard, rangeLast;
    long long prevNumber = 0;
    auto closeRange = [&] {
        if (rangeOpen) readList += rangeLast;
        rangeOpen = false;
    };

    BufLine l;
    for (int line = from; line <= to; ++line) {
        // limit is compared first because the subtraction would wrap for a smaller value. Lines
        // after the stop stay uncoloured, which shows that they were not taken.
        if (limit < kReadListReserve || readList.size() >= limit - kReadListReserve) break;
        if (!GetBufLine(b, line, l)) continue;
        ListMatch m = MatchAny(l.view(), t);
        if (!m.matched || m.number.empty()) continue;
        SetLineColours(b, line, kColReadMsg, 0, 0);
        marked = true;
        std::string board = m.board.str();
        if (board.empty() && !m.noBoard && lookup) board = FindBoard(b, line, t);
        const long long number = NumberValue(m.number.view());

        // anyGroup is needed for the first line: a board-less number 1 would otherwise seem to
        // follow the initial prevNumber of 0.
        if (anyGroup && board == prevBoard && number == prevNumber + 1) {
            // The dash is written once; the end number waits in rangeLast until the range closes,
            // so 5, 6, 7 becomes "5-7".
            if (!rangeOpen) readList += '-';
            rangeOpen = true;
            rangeLast = m.number.str();
        } else {
            closeRange();
            if (!readList.empty()) {
                // A list continued from an earlier call already ends with the suffix mark.
                if (readList.back() != suffixMark) readList += suffixMark;
                // The count covers board and first number plus 3, or number plus 2 without a
                // board, so "TEST 5" adds 8. Once it reaches boxReadLen, the next group begins
                // after a CR instead of "; ".
                if (lineCounter < boxReadLen) {
                    readList += "; ";
                } else {
                    readList += '\r';
                    lineCounter = 0;
                }
            }
            readList += static_cast<char>(kMarkCommand);
            readList += ' ';
            // A group without a board is just the number: no marker or blank
            // that the expansion could mistake for a board word.
            if (!board.empty()) {
                // Set only after a group from this call, so the first group of each call names its
                // board in full.
                if (anyGroup && board == prevBoard) readList += static_cast<char>(kMarkSameBoard);
                readList += board;
                readList += ' ';
                lineCounter += static_cast<int>(board.size()) + 1;
            }
            readList += m.number.view();
            lineCounter += static_cast<int>(m.number.size()) + 2;
        }
        anyGroup = true;
        prevBoard = std::move(board);
        prevNumber = number;
    }
    // A range that runs to the last line still lacks its end number here.
    closeRange();
    if (!readList.empty() && readList.back() != suffixMark) readList += suffixMark;
    return marked;
}

std::string ExpandReadTemplate(std::string_view readList, std::string_view command,
                               std::string_view suffix, bool dropRepeatedBoard) {
    std::string out;
    out.reserve(readList.size() * 2);
    for (size_t i = 0; i < readList.size(); ++i) {
        const auto c = static_cast<uint8_t>(readList[i]);
        if (c == kMarkCommand) {
            out += command;
        } else if (c == kMarkSuffix) {
            out += suffix;
        } else if (c == kMarkSameBoard) {
            // When boards are kept, only the mark disappears and the board word is copied as
            // usual.
            if (!dropRepeatedBoard) continue;
            // The board word and the blank after it, so one blank stays.
            while (i + 1 < readList.size() && readList[i + 1] != ' ') ++i;
            // With the command "R", the marked group " TEST 9" becomes "R 9": the blank before the
            // mark stays and the one after the board goes.
            if (i + 1 < readList.size()) ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string ExpandForMode(std::string_view readList, BoxReadMode mode, const BoxCommands& cmds,
                          std::string_view transferTarget) {
    switch (mode) {
        case BoxReadMode::Read:
            return ExpandReadTemplate(readList, cmds.read, "", true);
        case BoxReadMode::Erase:
            return ExpandReadTemplate(readList, cmds.erase, "", true);
        case BoxReadMode::Header:
            return ExpandReadTemplate(readList, cmds.header, "", true);
        case BoxReadMode::Transfer:
            // The target follows the number through the suffix, and each command keeps its board.
            // With "F" and target "X", the list above becomes "F TEST 5-7 X; F TEST 9 X".
            return ExpandReadTemplate(readList, cmds.transfer, " " + std::string(transferTarget),
                                      false);
    }
    return {};
}

void ClearReadMarks(TextBuffer& b) {
    LineColours c;
    // Goes from the top to the cursor line and resets only lines in the read colour, so other
    // colours survive.
    for (int line = 0; line <= b.cursorLine; ++line)
        if (GetLineColours(b, line, c) && c.colour1 == kColReadMsg)
            SetLineColours(b, line, 0, 0, 0);
}

void ClearSelectedReadMarks(TextBuffer& b) {
    int from, to;
    // Uses the same clamped range as BuildReadCommand, so marks outside the selection stay.
    SelectedLines(b, from, to);
    LineColours c;
    for (int line = from; line <= to; ++line)
        if (GetLineColours(b, line, c) && c.colour1 == kColReadMsg)
            SetLineColours(b, line, 0, 0, 0);
}

}  // namespace qv
