/*
 * Reads a text file one character at a time and joins folder and file names, keeping no state
 * between calls.
 */
#include "display/TextBufferFiles.h"

namespace qv::display {

bool ReadTextLine(std::FILE* f, std::string& line, size_t keep) {
    line.clear();
    int c;
    bool any = false;
    while ((c = std::fgetc(f)) != EOF && c != '\n') {
        any = true;
        if (line.size() < keep) line.push_back(static_cast<char>(c));
    }
    // An empty line ended by LF still returns true, and a last line without LF is returned before
    // the next call gives false.
    if (c == EOF && !any) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

std::string InDir(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

}  // namespace qv::display
