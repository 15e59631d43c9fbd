/*
 * Moves a font written as "size.face" to the next larger or smaller size, and corrects line
 * heights from a table. StepFont parses, steps and formats again, and returns text that does not
 * parse unchanged. Faces containing "System VIO" follow a fixed ladder of sizes; others change by
 * one.
 */
#include "display/FontSteps.h"

#include <algorithm>

namespace qv {
namespace {

constexpr std::array<int, 13> kVioLadder = {2, 4, 5, 6, 10, 11, 12, 13, 14, 15, 16, 17, 18};
constexpr int kMinSize = 2;
constexpr int kMaxSize = 48;

}  // namespace

bool ParseFontText(std::string_view text, FontText& out) {
    size_t dot = text.find('.');
    // Allows one to four digits before the dot, which also keeps the size within an int. "12.Helv"
    // gives 12 and "Helv".
    if (dot == 0 || dot == std::string_view::npos || dot > 4) return false;
    int size = 0;
    for (size_t i = 0; i < dot; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        size = size * 10 + (text[i] - '0');
    }
    out.size = size;
    out.face.assign(text.substr(dot + 1));
    return true;
}

std::string FormatFontText(int size, std::string_view face) {
    std::string s = std::to_string(size) + "." + std::string(face);
    if (s.size() > kFontTextMax) s.resize(kFontTextMax);
    return s;
}

int StepFontSize(int size, std::string_view face, bool larger) {
    if (face.find("System VIO") != std::string_view::npos) {
        if (larger) {
            // Finds the first rung above the size, so 6 and 7 both go to 10. Beyond the ladder a
            // size of 20 stays 20.
            auto it = std::upper_bound(kVioLadder.begin(), kVioLadder.end(), size);
            return it == kVioLadder.end() ? std::max(size, kVioLadder.back()) : *it;
        }
        auto it = std::lower_bound(kVioLadder.begin(), kVioLadder.end(), size);
        // Takes the rung below the first one that is not smaller: 10 and 7 both go to 6, and 20
        // goes to 18.
        return it == kVioLadder.begin() ? std::min(size, kVioLadder.front()) : *(it - 1);
    }
    if (larger) return size < kMaxSize ? size + 1 : size;
    return size > kMinSize ? size - 1 : size;
}

std::string StepFont(std::string_view fontText, bool larger) {
    FontText f;
    if (!ParseFontText(fontText, f)) return std::string(fontText);
    return FormatFontText(StepFontSize(f.size, f.face, larger), f.face);
}

int CorrectLineHeight(int lineHeight, int nominalPointSizeTenths,
                      const std::array<int16_t, kLineHeightTableSize>& table) {
    int n = nominalPointSizeTenths / 10;
    // 125 tenths select entry 12. A size outside the table leaves the height uncorrected, and the
    // result is at least 1.
    if (n >= 0 && n < kLineHeightTableSize) lineHeight -= table[static_cast<size_t>(n)];
    return std::max(lineHeight, 1);
}

}  // namespace qv
