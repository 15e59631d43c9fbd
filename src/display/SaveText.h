// Saving a text to a file the user named, and what the exists dialog shows
// before a file is written over. Texts come with LF line ends and are
// written as a text file (CR LF). Runs on the thread of the asking window.
#pragma once
#include <string>
#include <string_view>

namespace qv {

// The exists dialog's line: size and line count of the file.
std::string ExistsQuestion(const std::string& path);
// The last `lines` lines of a file (LF line ends) for the dialog's field;
// empty when it cannot be read.
std::string FileTail(const std::string& path, int lines);

// Writes `text` to `path`. Unless `noQuestion` is set, an existing file is
// put to the exists dialog first: cancel fails, append adds a line end and
// the text, overwrite replaces the file in one step. A file that cannot be
// written brings the file-error box; false then and on cancel.
bool SaveTextToFile(std::string_view text, const std::string& path, bool noQuestion);

// LF to CR LF (a CR LF stays one).
std::string ToCrLf(std::string_view text);

}  // namespace qv
