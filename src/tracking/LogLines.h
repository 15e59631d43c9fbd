// Reading a text file line by line with the file offset of each line, for
// the logbook's searches and in-place updates. Accepts CR LF and LF ends.
#pragma once
#include <functional>
#include <string_view>

namespace qv {

// Calls visit(offset, line) for every line that starts at or after `from`
// (a line cut by `from` is skipped), without its line end; the last line
// may lack one. visit returns false to stop. False when reading failed.
bool ForEachLine(int fd, long from, const std::function<bool(long, std::string_view)>& visit);

// Size of the open file, -1 on failure.
long FileSize(int fd);

}  // namespace qv
