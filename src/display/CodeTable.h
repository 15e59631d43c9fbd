// User code tables QVLK.CV1 .. QVLK.CV3: byte maps that change how received
// text is shown (never how it is stored).
//
// File format (text, LF or CR LF line ends):
//   line 1     "#" and the table's name (at most 30 characters kept)
//   then       one mapping per line, either
//                "A B"      character, blank, character: A is shown as B
//                "8E 41"    two hex digits, blank, hex number <= FF
//              anything after the mapped value is ignored
// A first line without "#" leaves the table not loaded; any other wrong
// line is reported and skipped. Bytes without a mapping show as they are.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/FixedText.h"
#include "display/TextBuffer.h"

namespace qv {

inline constexpr int kCodeTableCount = 3;
inline constexpr int kCodeTableBadLineBoxes = 10;  // per file, then silent

struct CodeTable {
    FixedText<31> name;
    std::array<uint8_t, 256> map{};  // index received byte, value shown byte
    int32_t loaded = 0;
};

// Tables 1..3 (element n - 1); not loaded until LoadCodeTables.
std::array<CodeTable, kCodeTableCount>& CodeTables();

// "QVLK.CV<n>" in `dir` (the current directory when empty).
std::string CodeTableFileName(int n, const std::string& dir = {});

// Reads one table file. A file that cannot be opened brings the file-error
// box; a wrong first line or a wrong mapping line the message box (caption
// the file name, resource text kResCodeTableBad). True when the table is loaded.
bool LoadCodeTable(CodeTable& table, const std::string& fileName);

// Start-up: loads every table whose file exists.
void LoadCodeTables(const std::string& dir = {});

// Gives the buffer table n (1..3) and sets its CodeNr; 0, an unknown number
// or a table that is not loaded shows the text unconverted.
void UseCodeTable(TextBuffer& b, int n);

}  // namespace qv
