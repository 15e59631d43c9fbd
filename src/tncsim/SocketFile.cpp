/*
 * Probes whatever already sits at the path, then binds and listens on a Unix stream socket there;
 * each failure is reported through the error string.
 */
#include "tncsim/SocketFile.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/PipePath.h"

namespace tncsim {

namespace {

// A socket file outlives the process that bound it, so only a successful connect shows that it is
// in use.
bool SomeoneListens(const sockaddr_un& addr) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool alive = connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
    close(fd);
    return alive;
}

}  // namespace

int ListenUnix(const std::string& path, std::string& error) {
    sockaddr_un addr{};
    // A path that fills sun_path exactly is refused too, because the copy below includes the
    // terminating NUL.
    if (path.empty() || path.size() >= sizeof addr.sun_path) {
        error = "socket path empty or too long: " + path;
        return -1;
    }
    if (!qv::EnsurePipeDirectory(path)) {
        error = "cannot create the directory of " + path;
        return -1;
    }
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode)) {
            error = path + " exists and is no socket";
            return -1;
        }
        if (SomeoneListens(addr)) {
            error = path + " is in use by another program";
            return -1;
        }
        unlink(path.c_str());
    }
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    // bind creates the file under this umask, so group and others never get access; the umask is
    // process-wide and is restored at once.
    mode_t old = umask(0077);
    bool ok = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
              listen(fd, 8) == 0;
    umask(old);
    if (!ok) {
        error = "cannot listen on " + path + ": " + std::strerror(errno);
        if (fd >= 0) close(fd);
        return -1;
    }
    return fd;
}

}  // namespace tncsim
