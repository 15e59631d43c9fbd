#include "platform/PipePath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace qv {

std::string PipeDirectory() {
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    if (xdg && *xdg) return std::string(xdg) + "/qvlk";
    return "/tmp/qvlk-" + std::to_string(getuid());
}

static bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(s[i])) !=
            std::toupper(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

std::string MapPipeName(std::string_view name) {
    if (!name.empty() && name[0] == '/') return std::string(name);
    if (IsTcpName(name)) return std::string(name);
    std::string_view rest = name;
    if (StartsWithNoCase(name, "\\PIPE\\")) rest = name.substr(6);
    std::string out = PipeDirectory();
    out += '/';
    for (char c : rest) out += (c == '\\') ? '/' : c;
    return out;
}

bool IsTcpName(std::string_view name) {
    return StartsWithNoCase(name, "tcp:");
}

bool SplitTcpName(std::string_view name, std::string& host, int& port) {
    if (!IsTcpName(name)) return false;
    std::string_view rest = name.substr(4);
    size_t colon = rest.rfind(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 >= rest.size()) return false;
    host.assign(rest.substr(0, colon));
    int p = 0;
    for (char c : rest.substr(colon + 1)) {
        if (c < '0' || c > '9') return false;
        p = p * 10 + (c - '0');
        if (p > 65535) return false;
    }
    if (p == 0) return false;
    port = p;
    return true;
}

static bool MakeDirs(const std::string& dir, mode_t mode) {
    if (dir.empty()) return false;
    struct stat st {};
    if (stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    size_t slash = dir.rfind('/');
    if (slash != std::string::npos && slash > 0 && !MakeDirs(dir.substr(0, slash), 0700))
        return false;
    return mkdir(dir.c_str(), mode) == 0 || errno == EEXIST;
}

static std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? "/" : path.substr(0, slash);
}

int CheckPipeDirectory(const std::string& dir) {
    struct stat st {};
    if (lstat(dir.c_str(), &st) != 0) return errno;
    if (!S_ISDIR(st.st_mode)) return S_ISLNK(st.st_mode) ? ELOOP : ENOTDIR;
    if (st.st_uid != geteuid()) return EACCES;
    if (st.st_mode & (S_IWGRP | S_IWOTH)) return EACCES;  // others may have put sockets in
    // Ours, and nobody else could write into it: narrowing it is safe.
    if ((st.st_mode & 077) != 0 && chmod(dir.c_str(), 0700) != 0) return errno;
    return 0;
}

int CheckMappedSocket(const std::string& socketPath) {
    const std::string dir = FolderOf(socketPath);
    return dir == PipeDirectory() ? CheckPipeDirectory(dir) : 0;
}

bool EnsurePipeDirectory(const std::string& socketPath) {
    const std::string dir = FolderOf(socketPath);
    if (dir.empty() || dir == "/") return true;
    if (!MakeDirs(dir, 0700)) return false;
    if (dir != PipeDirectory()) return true;
    const int err = CheckPipeDirectory(dir);
    errno = err;
    return err == 0;
}

}  // namespace qv
