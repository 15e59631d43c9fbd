/*
 * Maps a name or pattern given by a station to a real path below a configured folder. The text of
 * the name is tested against the level first, then made relative, joined to the real folder and
 * resolved by the file system, and only the resolved result is compared with the folder.
 * ResolveRemoteFile ends at a single regular file, ResolveRemotePattern at a folder plus a name
 * pattern. No state is kept; each call looks at the disk afresh.
 */
#include "services/remote/RemotePath.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <vector>

#include "core/TextOps.h"
#include "services/lists/EntryFile.h"

namespace qv {

namespace {

// Empty when any part of the path does not exist, so callers treat an empty result as "not there".
std::string RealPath(const std::string& path) {
    char buf[PATH_MAX];
    if (!::realpath(path.c_str(), buf)) return {};
    return buf;
}

// Strictly below: the folder itself does not count. The separator test keeps a sibling with the
// same beginning out: for "/data/in", "/data/inbox/a" matches the first 8 characters, but the next
// one is "b", not "/".
bool Inside(const std::string& folder, const std::string& path) {
    if (folder == "/") return path.size() > 1;
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

// The name as a relative path below the folder: "\" becomes "/", leading
// separators go (an absolute name counts from the folder).
std::string Relative(std::string_view name) {
    std::string s(name);
    for (char& c : s)
        if (c == '\\') c = '/';
    const size_t first = s.find_first_not_of('/');
    return first == std::string::npos ? std::string() : s.substr(first);
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Only s is raised to upper case, so tail must be given in upper case.
bool EndsWithNoCase(std::string s, std::string_view tail) {
    UpperCase(s);
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Both sides are compared as real paths, so a link or another spelling in the box list still
// matches the same file.
bool NamedAsPasswordData(const std::string& realPath) {
    std::vector<std::string> calls;
    if (!ListCalls(kBoxListFile, calls)) return false;
    for (size_t i = 0; i < calls.size(); ++i) {
        StationRecord r;
        if (!LoadEntry(static_cast<int>(i), kBoxListFile, ListKind::Box, r)) continue;
        for (char tag : {':', ';'}) {
            const std::string& data = r.Text(tag);
            if (!data.empty() && RealPath(data) == realPath) return true;
        }
    }
    return false;
}

}  // namespace

// ".." is looked for anywhere in the text, so levels 0 and 1 also refuse a harmless name such as
// "a..b".
bool RemotePathAllowed(std::string_view name, int level) {
    const bool climbs = name.find("..") != std::string_view::npos;
    switch (level) {
        case 0:
            return !climbs && name.find_first_of("\\:/") == std::string_view::npos;
        case 1:
            return !climbs;
        case 2:
            return true;
        default:
            return false;
    }
}

std::string RealFolder(const std::string& folder) {
    if (folder.empty()) return {};
    std::string real = RealPath(folder);
    struct stat st {};
    if (real.empty() || ::stat(real.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
    return real;
}

bool NeverReadRemotely(const std::string& realPath) {
    std::string base = BaseName(realPath);
    UpperCase(base);
    if (base.starts_with("QVLK.") || EndsWithNoCase(base, ".PW")) return true;
    return NamedAsPasswordData(realPath);
}

// realPath is filled only for kOk. With level 1, "\sub\a.txt" becomes "sub/a.txt" and is resolved
// below the folder; level 0 refuses it for its separators.
RemoteFile ResolveRemoteFile(const std::string& base, std::string_view name, int level,
                             std::string& realPath) {
    realPath.clear();
    if (name.empty() || !RemotePathAllowed(name, level)) return RemoteFile::kRefused;
    const std::string folder = RealFolder(base);
    const std::string rel = Relative(name);
    if (folder.empty() || rel.empty()) return RemoteFile::kRefused;
    const std::string real = RealPath(folder + "/" + rel);
    if (real.empty()) return RemoteFile::kMissing;
    struct stat st {};
    if (!Inside(folder, real) || ::stat(real.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        NeverReadRemotely(real))
        return RemoteFile::kRefused;
    realPath = real;
    return RemoteFile::kOk;
}

bool ResolveRemotePattern(const std::string& base, std::string_view pattern, int level,
                          std::string& folder, std::string& namePattern) {
    if (!RemotePathAllowed(pattern, level)) return false;
    const std::string top = RealFolder(base);
    if (top.empty()) return false;
    const std::string rel = Relative(pattern);
    const size_t slash = rel.rfind('/');
    namePattern = slash == std::string::npos ? rel : rel.substr(slash + 1);
    if (namePattern.empty()) namePattern = "*";
    if (slash == std::string::npos) {
        folder = top;
        return true;
    }
    folder = RealFolder(top + "/" + rel.substr(0, slash));
    return !folder.empty() && (folder == top || Inside(top, folder));
}

}  // namespace qv
