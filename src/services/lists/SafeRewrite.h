// Replacing a list file in one step through core/ReplaceFile: a temporary
// created exclusively beside the target without following links (mode 0600:
// the box list holds passwords), synced, renamed over the target, the folder
// synced. A failure at any point leaves the old file as it was.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace qv {

enum class RewriteStep { Ok, Create, Write, Rename };

RewriteStep RewriteFile(const std::string& path, std::string_view content);

// The lines of a text file with their ends (CR LF, LF or CR) removed; false
// when it cannot be read.
bool ReadLines(const std::string& path, std::vector<std::string>& lines);

}  // namespace qv
