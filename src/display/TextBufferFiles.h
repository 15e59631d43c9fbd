// Small file helpers shared by the display's data files (save files, code
// tables, mailbox listing formats).
#pragma once
#include <cstdio>
#include <string>

namespace qv::display {

// One line without its line end (LF or CR LF); false at the end of the file.
bool ReadTextLine(std::FILE* f, std::string& line);

// `name` in `dir`; just `name` (the current directory) when dir is empty.
std::string InDir(const std::string& dir, const std::string& name);

}  // namespace qv::display
