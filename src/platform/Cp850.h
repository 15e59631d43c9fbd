// Code page 850, the platform code page of the original system: received text
// and the program's own byte texts are cp850; consoles and Qt speak Unicode.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

uint32_t Cp850ToUnicode(unsigned char b);
std::string Cp850ToUtf8(std::string_view bytes);
// Characters without a cp850 form become the replacement.
std::string Utf8ToCp850(std::string_view text, char replacement = '?');

// Whether the console's locale is UTF-8 (LC_ALL, LC_CTYPE, LANG).
bool ConsoleIsUtf8();
// A cp850 text in the console's encoding.
std::string ToConsole(std::string_view cp850);

}  // namespace qv
