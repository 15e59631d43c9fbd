// Files that must not replace anything: created exclusively, never through a
// symbolic link, and an older file moved aside under a name that is free.
#pragma once
#include <string>

namespace qv {

// Creates path for writing; fails (-1, errno set) when anything exists
// there, a dangling link included. Result: an open descriptor.
int CreateNewFile(const std::string& path);

// A regular file (not a link, not a directory) exists at path.
bool RegularFileAt(const std::string& path);
// Anything at all exists at path (a dangling link counts).
bool AnythingAt(const std::string& path);

// Moves the regular file at path aside to backup, or, when backup is taken,
// to backup + "1", backup + "2" ... up to 999. Nothing is ever replaced.
// Result: the name it got, empty on failure (or when path is no regular
// file).
std::string MoveAside(const std::string& path, const std::string& backup);

}  // namespace qv
