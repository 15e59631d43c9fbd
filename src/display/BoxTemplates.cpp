/*
 * Loads mailbox line patterns and board prefixes from a text file into a structure, with one
 * instance shared by the program. A line's length and first character decide whether it is skipped
 * or stored.
 */
#include "display/BoxTemplates.h"

#include <cstdio>
#include <string_view>

#include "display/TextBufferFiles.h"

namespace qv {
namespace {

BoxTemplates gTemplates;

}  // namespace

BoxTemplates& TheBoxTemplates() {
    return gTemplates;
}

bool ReadBoxTemplates(const std::string& file, BoxTemplates& out) {
    out = BoxTemplates{};
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    std::string line;
    while (out.patternCount < kBoxPatternMax && display::ReadTextLine(f, line)) {
        std::string_view s = std::string_view(line).substr(0, kBoxLineMax);
        // The length test comes first, so "$ab" is dropped while "$abc" yields the prefix "abc".
        if (s.size() <= 3 || s[0] == '#') continue;
        if (s[0] == '$') {
            if (out.prefixCount < kBoardPrefixMax)
                out.prefix[static_cast<size_t>(out.prefixCount++)] = s.substr(1);
            continue;
        }
        out.pattern[static_cast<size_t>(out.patternCount++)] = s;
    }
    std::fclose(f);
    return true;
}

}  // namespace qv
