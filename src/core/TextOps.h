// Small text operations of the whole program. Texts are code page 850 bytes;
// case mapping is the C library's (ASCII letters only).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// mode 0: every CR becomes `c` and every LF is removed; mode 1: every `c`
// becomes CR. Other modes leave the text alone.
void ConvertLineEnds(std::string& text, int mode, char c);

void UpperCase(std::string& text);

// Position of the first case-insensitive match; an empty pattern matches at
// the end of the text.
std::optional<size_t> FindNoCase(std::string_view text, std::string_view pattern);

void AppendChar(std::string& text, char c);
void AppendNumber(std::string& text, long n);
void DropFirstChar(std::string& text);
void ReverseText(std::string& text);
std::string IntToText(long n);

// The last `width` (at most 10) decimal digits of n (its magnitude),
// right-aligned with blanks in a field of `width` characters.
std::string NumberField(long n, int width);

// Two upper-case hexadecimal digits.
std::string HexByte(uint8_t b);

// Ends the text at its first blank.
void CutAtBlank(std::string& text);

// A file name made of the letters and digits of the text and the characters
// "_-ßäüöÄÜÖ()[]!#" (cp850); a blank after the first kept character becomes
// "_" when blankToUnderscore (MmrSaveBlockSPC) is on; at most 8 characters
// when shortName, else 30. Nothing else survives: no separator, no dot.
std::string MakeFileName(std::string_view text, bool shortName, bool blankToUnderscore);

}  // namespace qv
