// Small text helpers of the link.
#pragma once
#include <string_view>

namespace qv {

// Case-insensitive search; npos when absent. An empty pattern is not found
// (an unset call must never match).
size_t FindTextNoCase(std::string_view text, std::string_view pattern);

}  // namespace qv
