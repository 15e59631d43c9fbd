// The listing of the catalogue command, written natively: no command
// processor is started, so nothing in the pattern can run a command. The
// names of the folder that match the pattern (fnmatch, case-insensitive;
// names beginning with "." only for a pattern that does), sorted, one line
// each, CR LF:
//   "Directory of <pattern as given>"
//   "NAME.EXT            12345  dd.mm.yy hh:mm"   ("<DIR>" for a folder)
//   "n file(s)"
// At most kListingMax names are listed; a note says when more matched.
#pragma once
#include <string>
#include <string_view>

namespace qv {

inline constexpr int kListingMax = 2000;

// The listing text; false when the folder cannot be read.
bool ListFolder(const std::string& folder, const std::string& namePattern,
                std::string_view shownPattern, std::string& text);

// "EDTX<channel>.$$$" in the working directory.
std::string ListingFileName(int channel);

}  // namespace qv
