// The folders a remote station may read, list and write, and the rule for
// the names it gives.
//
// RemotePathAllowed is the name rule of the change-directory levels:
// 0 no "\", ":", "/" and no ".."; 1 no ".."; 2 any name; others none.
// Whatever the level, a resolved path (every symbolic link followed) must
// lie inside the folder: a name never climbs out of it, an absolute name
// counts from the folder, and the program's own lists, settings and
// password files are never handed out.
#pragma once
#include <string>
#include <string_view>

namespace qv {

bool RemotePathAllowed(std::string_view name, int level);

// The folder's real path (links followed); empty when it does not exist.
std::string RealFolder(const std::string& folder);

enum class RemoteFile { kOk, kRefused, kMissing };

// The real path of the regular file base/name inside base. Refused when the
// name breaks the rule or the file lies outside, is no regular file or is
// one that is never read remotely; missing when nothing is there. "\" in a
// name separates folders.
RemoteFile ResolveRemoteFile(const std::string& base, std::string_view name, int level,
                             std::string& realPath);

// A listing pattern split into the real folder it names (inside base) and
// the last part, a pattern for the names in it ("*" when empty). False when
// the rule or the folder refuses it.
bool ResolveRemotePattern(const std::string& base, std::string_view pattern, int level,
                          std::string& folder, std::string& namePattern);

// True for files a station never gets: the program's own QVLK.* files and
// password files (*.PW, and the files the box list names as password data).
bool NeverReadRemotely(const std::string& realPath);

}  // namespace qv
