// Names and folders for files that arrive over the air. A name from a remote
// station becomes one plain file name or is refused; a capture folder that
// is the program's own working directory is refused, so no station can
// write the program's settings, start files or lists.
#pragma once
#include <string>
#include <string_view>

namespace qv {

// One plain file name: not empty, at most 255 bytes, no "/", "\" or ":",
// no control byte, no leading "-", not "." or "..".
bool IsPlainFileName(std::string_view name);

// The folder exists and is not the working directory (an empty folder is
// the working directory).
bool CaptureDirAllowed(const std::string& dir);

// name with its last character replaced by c ("TEST.BIN" -> "TEST.BI$").
std::string WithLastChar(std::string name, char c);

}  // namespace qv
