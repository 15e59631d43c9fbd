/*
 * Gives the caller a descriptor that leads either to a temporary file beside the target or to the
 * target itself. Regular and new files try the temporary way first and fall back to direct
 * opening. After writing, the caller commits, which closes and, for a temporary file, renames;
 * destruction aborts whatever was not committed. A non-empty temp_ marks the temporary way,
 * createdDirect_ a file that direct opening brought into being.
 */
#include "snip/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace qv::snip {
namespace {

// The umask can be read only by setting it, so it is put back at once. mkostemp ignores this mode
// and creates private files, hence the explicit value: umask 022 gives 0644.
unsigned CreationMode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666u & ~static_cast<unsigned>(mask);
}

// The temporary file needs the target's own directory, because rename cannot cross file systems.
std::string DirOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

OutputFile::~OutputFile() {
    Abort();
}

bool OutputFile::Create(int inputFd) {
    if (path_.empty()) {
        errno = ENOENT;
        return false;
    }
    struct stat st {};
    if (::stat(path_.c_str(), &st) == 0) {
        // A rename would replace a device or fifo by a plain file.
        if (!S_ISREG(st.st_mode)) return CreateDirect(inputFd);
        // Rename over the file a link points to, so the link stays a link.
        char real[PATH_MAX];
        if (!::realpath(path_.c_str(), real)) return CreateDirect(inputFd);
        if (CreateTemp(real, st.st_mode & 07777)) return true;
    } else {
        if (errno != ENOENT) return false;
        struct stat lst {};
        // Opening directly creates the file the link names, where a rename would replace the link.
        if (::lstat(path_.c_str(), &lst) == 0) return CreateDirect(inputFd);  // dangling link
        if (CreateTemp(path_, CreationMode())) return true;
    }
    return CreateDirect(inputFd);
}

bool OutputFile::CreateTemp(const std::string& target, unsigned mode) {
    std::string name = DirOf(target) + "/." + BaseOf(target) + ".XXXXXX";
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return false;
    if (::fchmod(fd, mode) != 0) {
        int err = errno;
        ::close(fd);
        ::unlink(name.c_str());
        errno = err;
        return false;
    }
    // Members are set only after every step succeeded, so a failed attempt leaves nothing to undo
    // before CreateDirect.
    fd_ = fd;
    temp_ = std::move(name);
    target_ = target;
    return true;
}

bool OutputFile::CreateDirect(int inputFd) {
    struct stat before {};
    bool existed = ::stat(path_.c_str(), &before) == 0;
    struct stat in {};
    if (existed && S_ISREG(before.st_mode) && ::fstat(inputFd, &in) == 0 &&
        in.st_dev == before.st_dev && in.st_ino == before.st_ino) {
        errno = EINVAL;  // truncating it would destroy the input
        return false;
    }
    int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    fd_ = fd;
    // Abort may delete only a file that was not there before.
    createdDirect_ = !existed;
    return true;
}

bool OutputFile::Commit() {
    if (fd_ < 0) {
        errno = EBADF;
        return false;
    }
    int fd = fd_;
    // Cleared before the close, so that Abort after a failed close does not close the same number
    // twice.
    fd_ = -1;
    if (::close(fd) != 0) {
        int err = errno;
        Abort();
        errno = err;
        return false;
    }
    if (!temp_.empty()) {
        if (::rename(temp_.c_str(), target_.c_str()) != 0) {
            int err = errno;
            Abort();
            errno = err;
            return false;
        }
        // The temporary name no longer exists; the destructor's Abort must find nothing to remove.
        temp_.clear();
    }
    createdDirect_ = false;
    return true;
}

void OutputFile::Abort() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    } else if (createdDirect_) {
        ::unlink(path_.c_str());
        createdDirect_ = false;
    }
}

}  // namespace qv::snip
