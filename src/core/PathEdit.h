// In-place edits of a path for the file dialogs. The separator is the last
// "/" or "\" (names from the original system keep their backslashes).
#pragma once
#include <string>

namespace qv {

enum PathEditType : int {
    kPathNameStar = 1,  // dir/name.ext -> dir/*.ext   (a name without "." stays)
    kPathExtStar = 2,   // dir/name.ext -> dir/name.*  (a name without "." stays)
    kPathAllStar = 3,   // dir/name.ext -> dir/*.*
    kPathDirOnly = 4,   // dir/name.ext -> dir
    kPathNameOnly = 5,  // dir/name.ext -> name.ext
};

// A path without a separator is left alone, and so is any other type.
void PathEdit(std::string& path, int type);

}  // namespace qv
