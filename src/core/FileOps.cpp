/*
 * Answers questions about files and directories by trying the operation itself: opening, listing,
 * or creating a probe file. The readers share OpenForReading, which turns directories away, and
 * each closes its descriptor before returning. Functions that report failure do so through Ui(),
 * so they may wait for the user.
 */
#include "core/FileOps.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "core/Env.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/TextFormat.h"

namespace qv {
namespace {

// Opens for reading; -1 for a directory as for a missing file.
int OpenForReading(const std::string& name) {
    int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    // A read-only open succeeds on a directory too, so only the file type tells the two apart.
    struct stat st {};
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

std::string CurrentDir() {
    char buf[PATH_MAX];
    if (!getcwd(buf, sizeof buf)) return "./";
    std::string dir = buf;
    // The root directory already ends with a slash and must not get a second one.
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

std::string JoinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/' || dir.back() == '\\') return dir + name;
    return dir + "/" + name;
}

bool FileExists(const std::string& name) {
    int fd = OpenForReading(name);
    if (fd < 0) return false;
    close(fd);
    return true;
}

bool DirUsable(const std::string& dir, bool list) {
    const std::string d = dir.empty() ? "." : dir;
    if (list) {
        DIR* h = opendir(d.c_str());
        if (!h) return false;
        closedir(h);
        return true;
    }
    // Permission bits alone would not show a read-only file system or a full disk; creating a file
    // does.
    const std::string probe = JoinPath(d, "XPTHTEST.$$$");
    // O_NOFOLLOW makes the test fail when the probe name is a symbolic link, instead of creating a
    // file at the link's target.
    int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    close(fd);
    unlink(probe.c_str());
    return true;
}

bool CheckDataFile(const std::string& name, const std::string& description) {
    if (FileExists(name)) return true;
    Ui().ErrorBox(name, FormatRes(kResDataFileMissing, {description}));
    return false;
}

bool IsBinaryFile(const std::string& name) {
    int fd = OpenForReading(name);
    if (fd < 0) return false;
    unsigned char buf[65536];
    // Counts across blocks, so two Ctrl-Z bytes in different reads still add up to a binary file.
    // One alone is accepted, as old text files end with it.
    int ctrlZ = 0;
    bool binary = false;
    ssize_t n;
    while (!binary && (n = read(fd, buf, sizeof buf)) > 0) {
        for (ssize_t i = 0; i < n; ++i) {
            if (buf[i] < 7 || (buf[i] == 26 && ++ctrlZ > 1)) {
                binary = true;
                break;
            }
        }
    }
    close(fd);
    return binary;
}

bool MakeDirectory(const std::string& dir, bool confirm) {
    if (confirm && Ui().MessageBox(dir, ResString(kResAskMakeDir), UiButtons::YesNo,
                                   UiIcon::Question) != UiAnswer::Yes)
        return false;
    if (!CreateDirectory(dir)) {
        Ui().ErrorBox(dir, ResString(kResMakeDirFailed));
        return false;
    }
    if (confirm) Ui().InfoBox(dir, ResString(kResMakeDirDone));
    return true;
}

bool CreateDirectory(const std::string& dir) {
    // A directory that is there already is not created either: it was
    // offered because it cannot be used, and "created" would hide that.
    std::error_code ec;
    // create_directories returns false without an error when the directory exists, which is why
    // created is tested as well as ec.
    const bool created = std::filesystem::create_directories(dir, ec);
    return created && !ec && std::filesystem::is_directory(dir, ec);
}

int64_t GetFileSize(const std::string& name) {
    int fd = OpenForReading(name);
    if (fd < 0) {
        Ui().ErrorBox(name, "GetFileSize.DosOpen");
        return 0;
    }
    struct stat st {};
    int64_t size = fstat(fd, &st) == 0 ? static_cast<int64_t>(st.st_size) : 0;
    close(fd);
    return size;
}

uint32_t GetFileDateTime(const std::string& name, FileDate& date, FileTime& time) {
    // Cleared first, so that both failure paths leave zeros rather than the caller's old values.
    date = {};
    time = {};
    int fd = OpenForReading(name);
    if (fd < 0) {
        Ui().ErrorBox(name, "GetFileDateTime.DosOpen");
        return 0;
    }
    struct stat st {};
    const bool ok = fstat(fd, &st) == 0;
    close(fd);
    struct tm tm {};
    if (!ok || !localtime_r(&st.st_mtime, &tm)) {
        Ui().ErrorBox(name, "GetFileDateTime.DosQueryFileInfo");
        return 0;
    }
    // The month becomes 1 to 12, while the year stays counted from 1900: 2024 is stored as 124.
    date = {tm.tm_mday, tm.tm_mon + 1, tm.tm_year};
    time = {tm.tm_hour, tm.tm_min, tm.tm_sec};
    // The packed year has seven bits, covering 1980 to 2107. Years outside are clamped so that
    // they cannot spill into other bits; a file from 1975 gets year 0 but keeps its month and day.
    const uint32_t fatYear = static_cast<uint32_t>(std::clamp(tm.tm_year + 1900 - 1980, 0, 127));
    const uint32_t fatDate = static_cast<uint32_t>(tm.tm_mday) |
                             static_cast<uint32_t>(tm.tm_mon + 1) << 5 | fatYear << 9;
    // Seconds are halved to fit five bits, so odd ones round down. For 15 March 2024, 14:30:10,
    // the date is 15 + 96 + 22528 = 22639 and the time 5 + 960 + 28672 = 29637.
    const uint32_t fatTime = static_cast<uint32_t>(tm.tm_sec / 2) |
                             static_cast<uint32_t>(tm.tm_min) << 5 |
                             static_cast<uint32_t>(tm.tm_hour) << 11;
    // With the date in the high half, two results compare as numbers in order of time.
    return fatDate << 16 | fatTime;
}

void FileCreateErrorBox(const std::string& caption) {
    Ui().ErrorBox(caption, ResString(kResFileCreateFailed));
}
void FileOpenErrorBox(const std::string& caption) {
    Ui().ErrorBox(caption, ResString(kResFileOpenFailed));
}

}  // namespace qv
