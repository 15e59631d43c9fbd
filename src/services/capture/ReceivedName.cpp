/*
 * Checks names and folders before a capture uses them, and forms backup names.
 */
#include "services/capture/ReceivedName.h"

#include <sys/stat.h>

namespace qv {

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name == "." || name == ".." || name[0] == '-')
        return false;
    for (char ch : name) {
        // Without the cast, bytes from 0x80 up could be negative where char is signed and be
        // refused as control bytes.
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return false;
    }
    return true;
}

bool CaptureDirAllowed(const std::string& dir) {
    struct stat d {
    }, cwd{};
    if (stat(dir.empty() ? "." : dir.c_str(), &d) != 0 || !S_ISDIR(d.st_mode)) return false;
    if (stat(".", &cwd) != 0) return false;
    // Device and inode identify the folder itself, so another spelling or a symbolic link to the
    // working directory is recognised too.
    return d.st_dev != cwd.st_dev || d.st_ino != cwd.st_ino;
}

std::string WithLastChar(std::string name, char c) {
    if (!name.empty()) name.back() = c;
    return name;
}

}  // namespace qv
