/*
 * Keeps a channel's list of files to send on disk, with the file itself as the record of progress.
 * Taking an entry reads the whole list, passes over entries that do not exist and writes back what
 * follows the one it returns. The shortened list is written before the caller gets the entry, so
 * this does not depend on how the send turns out.
 */
#include "services/send/GroupList.h"

#include <cstdio>

#include "core/FileOps.h"
#include "core/ReplaceFile.h"

namespace qv {

namespace {
constexpr size_t kLineMax = 89;
}

std::string GroupListName(int channel, const std::string& dir) {
    const std::string name = "SEND" + std::to_string(channel) + ".GRP";
    return dir.empty() ? name : JoinPath(dir, name);
}

std::vector<std::string> ReadGroupList(int channel, const std::string& dir) {
    std::vector<std::string> out;
    std::FILE* f = std::fopen(GroupListName(channel, dir).c_str(), "rb");
    if (!f) return out;
    std::string line;
    // Empty lines are dropped, so the LF of a CR LF pair adds no entry.
    auto flush = [&] {
        if (!line.empty()) out.push_back(line.substr(0, kLineMax));
        line.clear();
    };
    for (int c; (c = std::getc(f)) != EOF;) {
        if (c == '\r' || c == '\n') {
            flush();
        } else {
            line += static_cast<char>(c);
        }
    }
    // Takes a last line that has no line end.
    flush();
    std::fclose(f);
    return out;
}

bool WriteGroupList(int channel, const std::vector<std::string>& paths, const std::string& dir) {
    std::string text;
    for (const std::string& p : paths) text += p + "\r\n";
    return ReplaceFileContents(GroupListName(channel, dir), text);
}

std::string NextListFile(int channel, const std::string& dir) {
    // The rest of the list is written back in one step, so the list never
    // needs a temporary copy of its own.
    std::vector<std::string> lines = ReadGroupList(channel, dir);
    size_t i = 0;
    while (i < lines.size() && !FileExists(lines[i])) ++i;
    std::string found = i < lines.size() ? lines[i] : std::string();
    if (i < lines.size()) ++i;
    // From {missing, a, b} i ends at 2: a is returned and b is written back. i is 0 only for an
    // empty list, which needs no write.
    if (i > 0) WriteGroupList(channel, {lines.begin() + static_cast<long>(i), lines.end()}, dir);
    return found;
}

}  // namespace qv
