// The word syntax shared by scenario files and the control socket: words are
// separated by blanks; a word in double quotes may hold blanks and the escapes
// \r \n \t \\ \" and \xNN. key=value words carry options. Times are a number
// with an optional unit: ms, s (default), m, h; or h:mm:ss / m:ss.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tncsim {

// False with a reason when a quote is not closed or an escape is broken.
bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& error);

// Milliseconds; false when the text is no time.
bool ParseTime(const std::string& text, int64_t& ms);

// Printable form of bytes: the same escapes, in double quotes.
std::string Quote(const std::string& bytes);

// Splits words into key=value options and the rest.
struct Options {
    std::vector<std::string> plain;
    std::map<std::string, std::string> kv;
    bool Has(const std::string& k) const { return kv.count(k) != 0; }
    std::string Get(const std::string& k, const std::string& dflt = "") const;
};
Options SplitOptions(const std::vector<std::string>& words, size_t from);

}  // namespace tncsim
