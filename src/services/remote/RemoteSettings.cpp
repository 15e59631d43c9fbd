/*
 * Trims the two remote folders and checks that each is a directory, asking for a missing one to be
 * created.
 */
#include "services/remote/RemoteSettings.h"

#include <sys/stat.h>

#include "core/FileOps.h"

namespace qv {

namespace {

bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Usable(const std::string& folder) {
    // An empty text is refused before any attempt to create it.
    return IsFolder(folder) || (!folder.empty() && MakeDirectory(folder, true));
}

}  // namespace

std::string WithoutTrailingSeparator(std::string folder) {
    while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    return folder;
}

bool AcceptRemoteFolders(std::string& readPath, std::string& writePath) {
    readPath = WithoutTrailingSeparator(readPath);
    writePath = WithoutTrailingSeparator(writePath);
    // The write folder is not looked at when the read folder fails.
    return Usable(readPath) && Usable(writePath);
}

}  // namespace qv
