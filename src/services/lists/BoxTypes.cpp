/*
 * Reads the box type file into a table whose position is the type number; callers look a type up
 * by that number and get null for one the table lacks.
 */
#include "services/lists/BoxTypes.h"

#include "services/lists/SafeRewrite.h"

namespace qv {
namespace {

int SchemeDigit(char c) {
    return c >= '1' && c <= '3' ? c - '0' : kSchemeNone;
}

}  // namespace

const BoxType* BoxTypeTable::Find(int number) const {
    if (number < 0 || number >= static_cast<int>(types.size())) return nullptr;
    return &types[static_cast<size_t>(number)];
}

bool ReadBoxTypes(const std::string& file, BoxTypeTable& out) {
    out.types.clear();
    std::vector<std::string> lines;
    if (!ReadLines(file, lines)) return false;
    for (const auto& line : lines) {
        if (static_cast<int>(out.types.size()) == kMaxBoxTypes) break;
        // More than 5 characters guarantees that the columns read below exist. A skipped line
        // takes no type number.
        if (line.size() <= 5 || line[0] == '#') continue;
        BoxType t;
        t.systemScheme = SchemeDigit(line[0]);
        t.userScheme = SchemeDigit(line[1]);
        t.onward = line[2] == '1';
        // The separator in column 3 is passed over without being checked.
        t.name = line.substr(4);
        out.types.push_back(std::move(t));
    }
    return true;
}

BoxTypeTable& TheBoxTypes() {
    static BoxTypeTable table;
    return table;
}

}  // namespace qv
