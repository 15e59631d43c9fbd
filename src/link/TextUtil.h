// Small text helpers of the link.
#pragma once
#include <string_view>

namespace qv {

// FindNoCase with npos when absent, and an empty pattern never found (an
// unset call must never match).
size_t FindTextNoCase(std::string_view text, std::string_view pattern);

}  // namespace qv
