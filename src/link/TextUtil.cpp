/*
 * Converts FindNoCase's optional result to a position or npos, rejecting an empty pattern
 * beforehand.
 */
#include "link/TextUtil.h"

#include "core/TextOps.h"

namespace qv {

size_t FindTextNoCase(std::string_view text, std::string_view pattern) {
    if (pattern.empty()) return std::string_view::npos;
    return FindNoCase(text, pattern).value_or(std::string_view::npos);
}

}  // namespace qv
