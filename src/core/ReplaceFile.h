// Writes a whole file in one step: a temporary beside the target, created
// exclusively without following links, synced, then renamed over the
// target. A failed write leaves the old file as it was.
#pragma once
#include <string>
#include <string_view>

namespace qv {

bool ReplaceFileContents(const std::string& path, std::string_view bytes);

}  // namespace qv
