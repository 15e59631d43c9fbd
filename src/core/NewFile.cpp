/*
 * Creates and renames files so that the kernel itself refuses a taken name, leaving no gap between
 * check and action.
 */
#include "core/NewFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace qv {
namespace {

// Renames without replacing: a link to the new name (fails when it exists),
// then the old name goes.
bool RenameNoReplace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) return false;
    // Reached when the exclusive rename fails for another reason, such as a file system without
    // that flag. link also fails on an existing name and sets errno, which MoveAside reads.
    if (link(from.c_str(), to.c_str()) != 0) return false;
    unlink(from.c_str());
    return true;
}

}  // namespace

int CreateNewFile(const std::string& path) {
    return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

bool RegularFileAt(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool AnythingAt(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

std::string MoveAside(const std::string& path, const std::string& backup) {
    if (!RegularFileAt(path)) return {};
    for (int n = 0; n < 1000; ++n) {
        std::string name = n == 0 ? backup : backup + std::to_string(n);
        if (AnythingAt(name)) continue;
        if (RenameNoReplace(path, name)) return name;
        // EEXIST means the name was taken since the test above, so the next number is tried; other
        // errors would recur.
        if (errno != EEXIST) return {};
    }
    return {};
}

}  // namespace qv
