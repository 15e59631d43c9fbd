// Font text arithmetic of the display: the "%d.%s" form (point size, face
// name), one size step larger or smaller, and the line-height correction per
// point size. Pure functions; the view applies the results.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

inline constexpr size_t kFontTextMax = 44;
inline constexpr int kLineHeightTableSize = 14;  // point sizes 0..13

struct FontText {
    int size = 0;
    std::string face;
};

// "10.System VIO" -> {10, "System VIO"}; false without a leading number and
// a dot.
bool ParseFontText(std::string_view text, FontText& out);
// "%d.%s", at most 44 characters.
std::string FormatFontText(int size, std::string_view face);

// The next size: faces containing "System VIO" walk the ladder 2, 4, 5, 6,
// 10 .. 18 and stay at its ends; other faces go +1 up to 48 and -1 down to 2.
int StepFontSize(int size, std::string_view face, bool larger);
// The font text one step larger or smaller; unparsable text stays as it is.
// The caller sets it and logs StatusMsg(face, new size).
std::string StepFont(std::string_view fontText, bool larger);

// Line height after the correction for its point size (tenths of points, as
// the metrics report it); never below 1.
int CorrectLineHeight(int lineHeight, int nominalPointSizeTenths,
                      const std::array<int16_t, kLineHeightTableSize>& table);

}  // namespace qv
