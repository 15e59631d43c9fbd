/*
 * Reads a configuration file as lines, splits them into key and value, and converts decimal
 * values. The file is opened in binary mode, so ReadLine sees the raw bytes and handles the line
 * ends itself. ReadEntry skips comments on top of it. SplitIniLine returns views into its
 * argument, which become stale when that string is read into again.
 */
#include "config/IniLines.h"

#include <cstdint>
#include <limits>

namespace qv {

IniLineReader::IniLineReader(const std::string& path) : file_(std::fopen(path.c_str(), "rb")) {}

IniLineReader::~IniLineReader() {
    if (file_) std::fclose(file_);
}

bool IniLineReader::ReadLine(std::string& line, bool& hadLineEnd) {
    line.clear();
    hadLineEnd = false;
    if (!file_) return false;
    // Separates an empty line from the end of the file: a lone LF gives true with an empty text,
    // no byte at all gives false.
    bool any = false;
    bool ended = false;  // a NUL ended the text
    int c;
    while ((c = std::getc(file_)) != EOF) {
        any = true;
        if (c == '\n') {
            hadLineEnd = true;
            break;
        }
        if (c == '\r') {
            // CR LF, or a CR alone (files from older editors and systems)
            const int next = std::getc(file_);
            if (next != '\n' && next != EOF) std::ungetc(next, file_);
            hadLineEnd = true;
            break;
        }
        if (c == '\0') ended = true;
        if (!ended && line.size() < kMaxIniLine) line.push_back(static_cast<char>(c));
    }
    return any;
}

bool IniLineReader::ReadEntry(std::string& line, bool& hadLineEnd) {
    while (ReadLine(line, hadLineEnd)) {
        if (!line.empty() && line[0] != '#') return true;
    }
    return false;
}

IniEntry SplitIniLine(std::string_view line) {
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) return {line, {}};
    return {line.substr(0, eq), line.substr(eq + 1)};
}

int64_t IniNumber(std::string_view text) {
    size_t i = 0;
    auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (i < text.size() && space(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    int64_t v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
        // The cap is one above kMax so that -2147483648 stays reachable by negation; a positive
        // 2147483648 is cut to kMax below.
        if (v > kMax + 1) v = kMax + 1;  // saturated; kept small enough not to overflow
    }
    v = negative ? -v : v;
    if (v > kMax) return kMax;
    if (v < kMin) return kMin;
    return v;
}

}  // namespace qv
