// Small file helpers shared by the display's data files (save files, code
// tables, mailbox listing formats).
#pragma once
#include <cstdio>
#include <string>

namespace qv::display {

inline constexpr size_t kTextLineKeep = 1024;

// One line without its line end (LF or CR LF); false at the end of the file.
// Characters beyond `keep` are read and dropped, so a file without line ends
// cannot make a line as big as itself.
bool ReadTextLine(std::FILE* f, std::string& line, size_t keep = kTextLineKeep);

// `name` in `dir`; just `name` (the current directory) when dir is empty.
std::string InDir(const std::string& dir, const std::string& name);

}  // namespace qv::display
