/*
 * Reads and writes the small text syntax of commands. A line goes through SplitWords first, which
 * resolves quotes and escapes; SplitOptions then sorts the finished words into options and plain
 * ones, and ParseTime reads single values. Quote goes the other way and yields text that
 * SplitWords turns back into the same bytes. None of them keeps state between calls.
 */
#include "tncsim/Words.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace tncsim {

// On failure, words still holds the words finished before the error, and error is written only
// then.
bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() &&
               (line[i] == ' ' || line[i] == '\t' || line[i] == '\r' || line[i] == '\n'))
            ++i;
        if (i >= line.size()) break;
        std::string w;
        bool quoted = false;
        while (i < line.size()) {
            char c = line[i];
            if (!quoted && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) break;
            if (c == '"') {
                // A quote may open or close in the middle of a word and is itself dropped: text="a
                // b" becomes the one word text=a b, and "" becomes an empty word.
                quoted = !quoted;
                ++i;
                continue;
            }
            // Outside quotes a backslash is an ordinary character, so a name such as \PIPE\NAME
            // needs no doubling.
            if (c == '\\' && quoted) {
                if (i + 1 >= line.size()) {
                    error = "broken escape at the end of the line";
                    return false;
                }
                char e = line[i + 1];
                i += 2;
                switch (e) {
                    case 'r':
                        w += '\r';
                        break;
                    case 'n':
                        w += '\n';
                        break;
                    case 't':
                        w += '\t';
                        break;
                    case '\\':
                        w += '\\';
                        break;
                    case '"':
                        w += '"';
                        break;
                    case 'x': {
                        // The index already stands on the first hex digit here, and both digits
                        // must lie within the line: \x41 gives 'A'.
                        if (i + 2 > line.size() ||
                            !std::isxdigit(static_cast<unsigned char>(line[i])) ||
                            !std::isxdigit(static_cast<unsigned char>(line[i + 1]))) {
                            error = "broken \\x escape";
                            return false;
                        }
                        w += static_cast<char>(std::strtol(line.substr(i, 2).c_str(), nullptr, 16));
                        i += 2;
                        break;
                    }
                    default:
                        error = std::string("unknown escape \\") + e;
                        return false;
                }
                continue;
            }
            w += c;
            ++i;
        }
        if (quoted) {
            error = "quote not closed";
            return false;
        }
        words.push_back(w);
    }
    return true;
}

bool ParseTime(const std::string& text, int64_t& ms) {
    if (text.empty()) return false;
    if (text.find(':') != std::string::npos) {
        int a = 0, b = 0, c = 0;
        // The count of fields read decides their meaning: 1:30 is 90000 ms, while 1:02:03 is
        // 3723000 ms.
        int n = std::sscanf(text.c_str(), "%d:%d:%d", &a, &b, &c);
        if (n == 3)
            ms = ((a * 60LL + b) * 60 + c) * 1000;
        else if (n == 2)
            ms = (a * 60LL + b) * 1000;
        else
            return false;
        return a >= 0 && b >= 0 && c >= 0;
    }
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || v < 0) return false;
    // Whatever follows the number must match a unit exactly, so "5 s" with a blank is refused.
    // 2.5m gives 150000 ms.
    std::string unit(end);
    double f = 0;
    if (unit.empty() || unit == "s")
        f = 1000;
    else if (unit == "ms")
        f = 1;
    else if (unit == "m" || unit == "min")
        f = 60000;
    else if (unit == "h")
        f = 3600000;
    else
        return false;
    // A thousand years is no scenario time, and a larger value would not fit the clock.
    double t = v * f;
    // Written as a negated range so that NaN, which fails both comparisons, is refused along with
    // infinity.
    if (!(t >= 0 && t < 3.2e13)) return false;
    ms = static_cast<int64_t>(t + 0.5);
    return true;
}

std::string Quote(const std::string& bytes) {
    std::string out = "\"";
    // The unsigned type matters for the range test below: bytes from 0x80 up would be negative in
    // a signed char.
    for (unsigned char c : bytes) {
        switch (c) {
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            default:
                if (c < 0x20 || c >= 0x7F) {
                    char b[8];
                    std::snprintf(b, sizeof b, "\\x%02X", c);
                    out += b;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

// The default stands in only for a missing key; "k=" is present and gives the empty string.
std::string Options::Get(const std::string& k, const std::string& dflt) const {
    auto it = kv.find(k);
    return it == kv.end() ? dflt : it->second;
}

Options SplitOptions(const std::vector<std::string>& words, size_t from) {
    Options o;
    for (size_t i = from; i < words.size(); ++i) {
        // Only the first '=' splits, so a=b=c has the key a and the value b=c. A word starting
        // with '=' has no key and stays plain. When a key comes twice, the later value wins.
        size_t eq = words[i].find('=');
        if (eq != std::string::npos && eq > 0)
            o.kv[words[i].substr(0, eq)] = words[i].substr(eq + 1);
        else
            o.plain.push_back(words[i]);
    }
    return o;
}

}  // namespace tncsim
