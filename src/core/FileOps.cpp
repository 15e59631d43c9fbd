#include "core/FileOps.h"

#include <unistd.h>

#include <climits>

namespace qv {

std::string CurrentDir() {
    char buf[PATH_MAX];
    if (!getcwd(buf, sizeof buf)) return "./";
    std::string dir = buf;
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace qv
