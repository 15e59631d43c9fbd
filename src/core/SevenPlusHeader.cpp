/*
 * Cuts the fixed columns out of one header line and turns them into names and numbers. The length
 * check at the start covers every column read after it, so a short line comes back as the default
 * struct.
 */
#include "core/SevenPlusHeader.h"

#include <cctype>

namespace qv {
namespace {

// The number that a C conversion reads from the field (leading blanks,
// digits of the base; anything else ends it).
int FieldNumber(std::string_view field, int base) {
    size_t i = 0;
    while (i < field.size() && field[i] == ' ') ++i;
    int v = 0;
    for (; i < field.size(); ++i) {
        const int c = std::tolower(static_cast<unsigned char>(field[i]));
        int d = std::isdigit(c)                        ? c - '0'
                : (base == 16 && c >= 'a' && c <= 'f') ? c - 'a' + 10
                                                       : -1;
        if (d < 0) break;
        // The fields passed in have at most four digits, so v stays far inside an int.
        v = v * base + d;
    }
    return v;
}

}  // namespace

SevenPlusHeader ParseSevenPlusHeader(std::string_view line) {
    SevenPlusHeader h;
    if (line.size() < kSevenPlusHeaderMin) return h;
    h.valid = true;
    std::string_view name = line.substr(19, 12);
    h.fileName = std::string(name.substr(0, name.find(' ')));
    h.partNumber = FieldNumber(line.substr(8, 3), 10);
    h.partCount = FieldNumber(line.substr(15, 3), 10);
    std::string_view base = line.substr(19, 9);
    h.baseName = std::string(base.substr(0, base.find('.')));
    // Integer division drops the remainder first: "2BC7" is 11207, / 64 gives 175, * 71 gives
    // 12425, + 142 gives 12567.
    h.sizeEstimate = FieldNumber(line.substr(40, 4), 16) / 64 * 71 + 142;
    return h;
}

}  // namespace qv
