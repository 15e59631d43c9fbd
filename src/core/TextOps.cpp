/*
 * Byte-wise helpers that mostly change the given string in place; the searching and formatting
 * ones return a new value. UpperCase and FindNoCase share Upper, so both treat case alike.
 */
#include "core/TextOps.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace qv {
namespace {

char Upper(char c) {
    // Code page 850 letters can be negative as char, and toupper accepts only unsigned char values
    // or EOF.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool KeptInFileName(char c) {
    // "_-ßäüöÄÜÖ()[]!#" in code page 850.
    static constexpr char kExtra[] = "_-\xE1\x84\x81\x94\x8E\x9A\x99()[]!#";
    const unsigned char u = static_cast<unsigned char>(c);
    // isalnum is asked only below 128, so the list alone decides on the higher bytes. strchr would
    // also find the closing zero, hence the test for it.
    return (u < 128 && std::isalnum(u)) || (c != '\0' && std::strchr(kExtra, c) != nullptr);
}

}  // namespace

void ConvertLineEnds(std::string& text, int mode, char c) {
    if (mode == 0) {
        std::string out;
        out.reserve(text.size());
        for (char ch : text) {
            if (ch == '\n') continue;
            // Building a new string keeps the inserted c apart from the LFs being removed: with c
            // = '\n', "a\r\nb" becomes "a\nb".
            out += ch == '\r' ? c : ch;
        }
        text = std::move(out);
    } else if (mode == 1) {
        std::replace(text.begin(), text.end(), c, '\r');
    }
}

void UpperCase(std::string& text) {
    for (char& c : text) c = Upper(c);
}

std::optional<size_t> FindNoCase(std::string_view text, std::string_view pattern) {
    if (pattern.empty()) return text.size();
    if (pattern.size() > text.size()) return std::nullopt;
    for (size_t i = 0; i + pattern.size() <= text.size(); ++i) {
        size_t j = 0;
        while (j < pattern.size() && Upper(text[i + j]) == Upper(pattern[j])) ++j;
        if (j == pattern.size()) return i;
    }
    return std::nullopt;
}

void AppendChar(std::string& text, char c) {
    text += c;
}

void AppendNumber(std::string& text, long n) {
    text += IntToText(n);
}

void DropFirstChar(std::string& text) {
    if (!text.empty()) text.erase(0, 1);
}

void ReverseText(std::string& text) {
    std::reverse(text.begin(), text.end());
}

std::string IntToText(long n) {
    return std::to_string(n);
}

std::string NumberField(long n, int width) {
    width = std::clamp(width, 0, 10);
    // Negating as unsigned also works for the smallest long, whose magnitude does not fit a long.
    unsigned long v = n < 0 ? 0UL - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
    std::string digits = std::to_string(v);
    // Keeps the low digits, so the subtraction below cannot wrap: -12345 in width 3 gives "345",
    // and 42 in width 5 gives three blanks and "42".
    if (static_cast<int>(digits.size()) > width) digits.erase(0, digits.size() - width);
    return std::string(width - digits.size(), ' ') + digits;
}

std::string HexByte(uint8_t b) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    return {kHex[b >> 4], kHex[b & 15]};
}

void CutAtBlank(std::string& text) {
    size_t blank = text.find(' ');
    if (blank != std::string::npos) text.resize(blank);
}

std::string MakeFileName(std::string_view text, bool shortName, bool blankToUnderscore) {
    const size_t limit = shortName ? 8 : 30;
    std::string out;
    for (char c : text) {
        // The limit counts characters kept, not characters read.
        if (out.size() >= limit) break;
        if (KeptInFileName(c)) {
            out += c;
        } else if (c == ' ' && blankToUnderscore && !out.empty()) {
            // " My file.txt" gives "My_filetxt", or "My_filet" as a short name: the leading blank
            // and the dot are dropped.
            out += '_';
        }
    }
    return out;
}

}  // namespace qv
