// The remote settings dialog's OK: both folders lose a trailing separator
// and must exist, or be created after the user's confirmation.
#pragma once
#include <string>

namespace qv {

// The folder without trailing "\" or "/" (a lone "/" stays).
std::string WithoutTrailingSeparator(std::string folder);

// True when both exist (or were created); the texts come back trimmed.
bool AcceptRemoteFolders(std::string& readPath, std::string& writePath);

}  // namespace qv
