// Reading the configuration file line by line.
//
// The file is text in code page 850, one "key=value" per line, CR LF on
// disk; LF alone and CR alone are accepted too. Lines that are empty or start with "#" are
// comments. The key is the text before the first "=", the value the rest of
// the line without its line end; nothing is trimmed. A line longer than
// kMaxIniLine bytes keeps its first kMaxIniLine bytes (the rest up to the
// line end is skipped), which is longer than any key and value of the
// table. A NUL byte ends the text of its line, as it would for a C string.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace qv {

inline constexpr size_t kMaxIniLine = 4096;

class IniLineReader {
  public:
    explicit IniLineReader(const std::string& path);
    ~IniLineReader();
    IniLineReader(const IniLineReader&) = delete;
    IniLineReader& operator=(const IniLineReader&) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    // The next line without its line end; false at end of file.
    // `hadLineEnd` tells whether a line end (CR LF, LF or CR) ended it.
    bool ReadLine(std::string& line, bool& hadLineEnd);
    // The next line that is not a comment.
    bool ReadEntry(std::string& line, bool& hadLineEnd);

  private:
    FILE* file_ = nullptr;
};

struct IniEntry {
    std::string_view key;
    std::string_view value;
};

IniEntry SplitIniLine(std::string_view line);

// The C library's decimal conversion on a 32-bit long: optional leading
// white space, optional sign, digits; the first other character ends the
// number; no digits give 0; values beyond the range stop at its ends.
int64_t IniNumber(std::string_view text);

}  // namespace qv
