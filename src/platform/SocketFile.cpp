#include "platform/SocketFile.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/PipePath.h"

namespace qv {
namespace {

bool FillAddress(const std::string& path, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, path.data(), path.size());
    return true;
}

// Another user must not be able to swap the socket under us: the directory is
// ours (or root's), and if others may write into it, it is sticky (/tmp).
int CheckDirectory(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string dir = slash == 0 ? "/" : path.substr(0, slash);
    struct stat st {};
    if (lstat(dir.c_str(), &st) != 0) return errno;
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
    if (st.st_uid != geteuid() && st.st_uid != 0) return EACCES;
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) && !(st.st_mode & S_ISVTX)) return EACCES;
    return 0;
}

// Whether the kernel's list of local sockets names one bound at path. Lines
// read "Num RefCount Protocol Flags Type St Inode Path"; the path follows the
// seventh field and one blank.
bool ListedAsBound(const std::string& path) {
    std::ifstream in("/proc/net/unix");
    std::string line;
    if (!std::getline(in, line)) return false;
    while (std::getline(in, line)) {
        size_t at = 0;
        for (int field = 0; field < 7 && at != std::string::npos; ++field) {
            at = line.find_first_not_of(' ', at);
            if (at != std::string::npos) at = line.find(' ', at);
        }
        if (at != std::string::npos && line.compare(at + 1, std::string::npos, path) == 0)
            return true;
    }
    return false;
}

// A socket file left by a server that has gone refuses connects.
int ClearStaleFile(const std::string& path, const sockaddr_un& addr, int type) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
    if (!S_ISSOCK(st.st_mode)) return EEXIST;
    // A probe connect would be taken by a live server as its one reader (and
    // end its wait), so a socket the kernel still lists is not probed. One
    // bound under another spelling of the path is not listed: the probe tells.
    if (ListedAsBound(path)) return EADDRINUSE;
    int probe = socket(AF_UNIX, type | SOCK_CLOEXEC, 0);
    if (probe < 0) return errno;
    int rc = connect(probe, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
    int err = errno;
    close(probe);
    if (rc == 0) return EADDRINUSE;
    if (err != ECONNREFUSED) return err == EPROTOTYPE ? EADDRINUSE : err;
    return unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : errno;
}

}  // namespace

int OpenSocketFile(const std::string& path, SocketFile& out, const ListenOptions& options) {
    out = SocketFile{};
    sockaddr_un addr{};
    if (path.empty() || path[0] != '/') return EINVAL;  // "tcp:" names are not served
    if (!FillAddress(path, addr)) return ENAMETOOLONG;
    errno = 0;
    if (!EnsurePipeDirectory(path)) return errno ? errno : EACCES;
    if (int err = CheckDirectory(path)) return err;
    const int type = options.kind == SocketKind::Stream ? SOCK_STREAM : SOCK_SEQPACKET;
    if (int err = ClearStaleFile(path, addr, type)) return err;

    int fd = socket(AF_UNIX, type | SOCK_CLOEXEC | (options.nonBlocking ? SOCK_NONBLOCK : 0), 0);
    if (fd < 0) return errno;
    // The mode of the socket inode becomes the file's mode at bind.
    fchmod(fd, 0600);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        int err = errno;
        close(fd);
        return err;
    }
    struct stat st {};
    if (chmod(path.c_str(), 0600) != 0 || lstat(path.c_str(), &st) != 0 ||
        listen(fd, options.backlog) != 0) {
        int err = errno;
        close(fd);
        unlink(path.c_str());
        return err;
    }
    out.fd = fd;
    out.path = path;
    out.inode = st.st_ino;
    out.device = st.st_dev;
    return 0;
}

void CloseSocketFile(SocketFile& file) {
    if (file.fd < 0) return;
    close(file.fd);
    struct stat st {};
    if (lstat(file.path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_ino == file.inode &&
        st.st_dev == file.device)
        unlink(file.path.c_str());
    file = SocketFile{};
}

}  // namespace qv
