#include "link/TextUtil.h"

#include <cctype>

namespace qv {

size_t FindTextNoCase(std::string_view text, std::string_view pattern) {
    if (pattern.empty() || pattern.size() > text.size()) return std::string_view::npos;
    for (size_t i = 0; i + pattern.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < pattern.size() &&
               std::toupper(static_cast<unsigned char>(text[i + k])) ==
                   std::toupper(static_cast<unsigned char>(pattern[k])))
            ++k;
        if (k == pattern.size()) return i;
    }
    return std::string_view::npos;
}

}  // namespace qv
