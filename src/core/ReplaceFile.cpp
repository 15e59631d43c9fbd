/*
 * Replaces a file by writing the new bytes to a temporary, syncing it, optionally keeping the old
 * file under a backup name, and renaming the temporary over the target. ReplaceFile drives that
 * order; once the temporary exists, a failing step removes it and returns the code of that step.
 * MakeBackup falls back to a copy by calling ReplaceFile again. A separate helper opens files for
 * appending without following a link.
 */
#include "core/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace qv {
namespace {

ReplaceStepProbe gProbe = nullptr;

void Step(int n) {
    if (gProbe) gProbe(n);
}

bool WriteAllTo(int fd, std::string_view bytes) {
    for (size_t done = 0; done < bytes.size();) {
        ssize_t w = write(fd, bytes.data() + done, bytes.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        done += static_cast<size_t>(w);
    }
    return true;
}

int CreateTemp(const std::string& path, const std::string& fixed, unsigned mode,
               std::string& temp) {
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    if (!fixed.empty()) {
        temp = fixed;
        struct stat st {};
        // A leftover of a stopped save, or anything planted there: only the
        // name goes, never what a link points to.
        if (lstat(temp.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) unlink(temp.c_str());
        // A directory under the fixed name is left alone, so O_EXCL makes this open fail and
        // nothing is written.
        return open(temp.c_str(), flags, mode);
    }
    for (int n = 0; n < 100; ++n) {
        // With path a.cfg and process 812 the first try is a.cfg.$812_0, the next a.cfg.$812_1;
        // only EEXIST moves on to the next number.
        temp = path + ".$" + std::to_string(getpid()) + "_" + std::to_string(n);
        int fd = open(temp.c_str(), flags, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Writes bytes to a new file at temp and syncs it.
bool WriteTemp(int fd, std::string_view bytes) {
    bool ok = WriteAllTo(fd, bytes) && fsync(fd) == 0;
    // close runs first, so the descriptor is released even after a failed write, and its own error
    // counts too.
    return close(fd) == 0 && ok;
}

std::string ReadRegular(const std::string& path, bool& ok) {
    std::string out;
    ok = false;
    int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return out;
    char buf[65536];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0) out.append(buf, static_cast<size_t>(n));
    // Only end of file leaves n at 0; after a read error ok stays false, though out may hold a
    // part.
    ok = n == 0;
    close(fd);
    return out;
}

// The previous file under backup, in one step: a hard link (or a copy where
// the file system has none) under a temporary name, renamed over backup.
bool MakeBackup(const std::string& path, const std::string& backup) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return errno == ENOENT;  // nothing to keep yet
    if (!S_ISREG(st.st_mode)) return true;
    const std::string temp = backup + ".lnk";
    // A leftover under this name would make link fail with EEXIST and force the copy path.
    unlink(temp.c_str());
    if (link(path.c_str(), temp.c_str()) == 0) {
        if (std::rename(temp.c_str(), backup.c_str()) == 0) return true;
        unlink(temp.c_str());
        return false;
    }
    bool read = false;
    const std::string old = ReadRegular(path, read);
    // Empty names mean no backup, so this nested call goes one level deep and no further.
    return read && ReplaceFile(backup, old, {}) == ReplaceResult::Ok;
}

}  // namespace

void SetReplaceStepProbe(ReplaceStepProbe probe) {
    gProbe = probe;
}

void SyncFolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    // a/b.txt gives a, /b.txt gives /, and b.txt gives the working directory.
    const std::string dir = slash == std::string::npos ? "."
                            : slash == 0               ? "/"
                                                       : path.substr(0, slash);
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

ReplaceResult ReplaceFile(const std::string& path, std::string_view bytes,
                          const ReplaceNames& names) {
    std::string temp;
    int fd = CreateTemp(path, names.temp, names.mode, temp);
    if (fd < 0) return ReplaceResult::Create;
    if (!WriteTemp(fd, bytes)) {
        unlink(temp.c_str());
        return ReplaceResult::Write;
    }
    Step(1);
    if (!names.backup.empty() && !MakeBackup(path, names.backup)) {
        unlink(temp.c_str());
        return ReplaceResult::Backup;
    }
    Step(2);
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        unlink(temp.c_str());
        return ReplaceResult::Rename;
    }
    // The new file is already in place here, so a failed folder sync does not change the result.
    SyncFolderOf(path);
    Step(3);
    return ReplaceResult::Ok;
}

bool ReplaceFileContents(const std::string& path, std::string_view bytes) {
    return ReplaceFile(path, bytes, {}) == ReplaceResult::Ok;
}

int OpenForAppendNoFollow(const std::string& path, bool create) {
    const int flags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC;
    int fd = open(path.c_str(), flags);
    if (fd < 0 && errno == ENOENT && create) {
        fd = open(path.c_str(), flags | O_CREAT | O_EXCL, 0644);
        // The file appeared between the two opens, so the existing one is opened instead.
        if (fd < 0 && errno == EEXIST) fd = open(path.c_str(), flags);
    }
    return fd;
}

}  // namespace qv
