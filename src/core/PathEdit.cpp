/*
 * Splits a path at its last separator and rebuilds it according to the requested edit.
 */
#include "core/PathEdit.h"

namespace qv {

void PathEdit(std::string& path, int type) {
    const size_t sep = path.find_last_of("/\\");
    if (sep == std::string::npos) return;
    const std::string name = path.substr(sep + 1);
    const size_t dot = name.rfind('.');
    const std::string dir = path.substr(0, sep + 1);
    switch (type) {
        case kPathNameStar:
            if (dot != std::string::npos) path = dir + "*" + name.substr(dot);
            break;
        case kPathExtStar:
            if (dot != std::string::npos) path = dir + name.substr(0, dot) + ".*";
            break;
        case kPathAllStar:
            path = dir + "*.*";
            break;
        case kPathDirOnly:
            // Cuts the separator off too.
            path.resize(sep);
            break;
        case kPathNameOnly:
            path = name;
            break;
        default:
            break;
    }
}

}  // namespace qv
