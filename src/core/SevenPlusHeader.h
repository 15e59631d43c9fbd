// Fields of a 7PLUS header line (" go_7+. 001 of 003 NAME.EXT     0012345 2BC7 …"),
// positions counted from 0; the line must be at least 60 characters long.
#pragma once
#include <string>
#include <string_view>

namespace qv {

inline constexpr size_t kSevenPlusHeaderMin = 60;

struct SevenPlusHeader {
    bool valid = false;
    std::string fileName;  // 12 characters from position 19, cut at the first blank
    int partNumber = 0;    // decimal, 3 characters from position 8
    int partCount = 0;     // decimal, 3 characters from position 15
    std::string baseName;  // 9 characters from position 19, cut at the first point
    int sizeEstimate = 0;  // hex, 4 characters from position 40: / 64 * 71 + 142
};

// valid is false (and the fields empty) for a line shorter than 60.
SevenPlusHeader ParseSevenPlusHeader(std::string_view line);

}  // namespace qv
