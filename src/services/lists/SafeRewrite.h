// Replacing a list file in one step: the new text goes to a temporary file
// created exclusively beside the target (mode 0600: the box list holds
// passwords), is flushed to disk and renamed over the target. A failure at
// any point leaves the old file as it was.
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
