// Mailbox read commands: from selected list lines of a mailbox to the
// command that reads, erases, lists or transfers exactly those messages.
//
// The read list (per channel) is a template. Per group of messages:
//   0xA9 ' ' [0xA8] board ' ' number-or-range 0xAA
// 0xA9 stands for the command, 0xAA for the suffix, 0xA8 marks a board that
// repeats the previous group's (dropped on expansion when the mailbox needs
// it only once). Groups are separated by "; ", or by CR once the current
// output line holds BoxReadLen characters. Consecutive numbers of one board
// become a range "12-14". A group without a board is 0xA9 ' ' number 0xAA.
#pragma once
#include <string>
#include <string_view>

#include "core/FixedText.h"
#include "display/BoxTemplates.h"
#include "display/TextBuffer.h"

namespace qv {

inline constexpr uint8_t kMarkCommand = 0xA9;
inline constexpr uint8_t kMarkSameBoard = 0xA8;
inline constexpr uint8_t kMarkSuffix = 0xAA;
inline constexpr size_t kReadListMax = 750;
inline constexpr size_t kReadListReserve = 92;  // room one more group needs
inline constexpr int kReadLinesMax = 200;       // lines after the start line
inline constexpr int kBoardSearchLines = 500;

struct ListMatch {
    bool matched = false;
    bool noBoard = false;  // a C pattern
    FixedText<40> board;
    FixedText<12> number;
};

// One list line against one pattern.
ListMatch MatchListLine(std::string_view line, std::string_view pattern);

// The board of a list line from the nearest header line above it (the line
// itself and up to 499 above) that starts with a board prefix; empty when
// there is none.
std::string FindBoard(const TextBuffer& b, int line, const BoxTemplates& t);

// Appends the messages of the selected lines to `readList` (kept below
// limit - 92 characters) and marks the lines taken with the read-message
// colour. `lineCounter` counts the characters of the current output line
// (reset when the list is empty). True when any line was marked.
bool BuildReadCommand(std::string& readList, TextBuffer& b, size_t limit, int& lineCounter,
                      const BoxTemplates& t, int boxReadLen);

// The command line to send: 0xA9 -> command, 0xAA -> suffix, 0xA8 dropped,
// and with `dropRepeatedBoard` the board word after it too.
std::string ExpandReadTemplate(std::string_view readList, std::string_view command,
                               std::string_view suffix, bool dropRepeatedBoard);

enum class BoxReadMode { Read, Erase, Header, Transfer };
struct BoxCommands {
    std::string read = "R", erase = "E", header = "K", transfer = "TR";  // BoxCmd…
};
// The expansion of a confirmation-dialog mode: transfers name every board
// and end each group with a blank and the target.
std::string ExpandForMode(std::string_view readList, BoxReadMode mode, const BoxCommands& cmds,
                          std::string_view transferTarget);

// Read marks back to plain received text: every line up to the cursor line
// (ClearReadMarks) or the selected lines (a declined offer).
void ClearReadMarks(TextBuffer& b);
void ClearSelectedReadMarks(TextBuffer& b);

}  // namespace qv
