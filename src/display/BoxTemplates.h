// The listing formats of mailboxes, file QVLK.BOX, read once at start-up.
//
// File format (text, LF or CR LF line ends; at most 69 characters of a line
// are used):
//   lines of 3 characters or fewer, and lines starting with "#": ignored
//   "$<text>"   a board header prefix (at most 20): a list line below a line
//               starting with <text> belongs to the board named after it
//   any other   a line pattern (at most 19, numbered 1.. in file order;
//               reading stops after the 19th). Pattern characters, compared
//               in upper case:
//                 *  any character       _  a blank
//                 N  a digit of the message number ("." and blank skipped)
//                 C  as N, and lines of this pattern carry no board
//                 R  a character of the board name ("." and blank skipped)
//                 other  this very character
#pragma once
#include <array>
#include <string>

#include "core/FixedText.h"

namespace qv {

inline constexpr int kBoxPatternMax = 19;
inline constexpr int kBoardPrefixMax = 20;
inline constexpr size_t kBoxLineMax = 69;

struct BoxTemplates {
    std::array<FixedText<kBoxLineMax>, kBoxPatternMax> pattern;  // pattern n at n - 1
    int patternCount = 0;
    std::array<FixedText<kBoxLineMax>, kBoardPrefixMax> prefix;
    int prefixCount = 0;
};

// The program's templates.
BoxTemplates& TheBoxTemplates();

// Reads the file over `out` (emptied first). False when it cannot be opened;
// the start-up's data-file check tells the user.
bool ReadBoxTemplates(const std::string& file, BoxTemplates& out);

}  // namespace qv
