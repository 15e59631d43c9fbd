/*
 * Wraps the dialogs of Ui() with the choice of a start place before the call and the update of
 * path and remembered place after an OK.
 */
#include "core/FileDialogs.h"

#include "core/Env.h"
#include "core/FileOps.h"
#include "core/PathEdit.h"

namespace qv {
namespace {

std::string StartPlace(const std::string& path, const std::string& initial) {
    if (!initial.empty()) return initial;
    if (path.find_last_of("/\\") != std::string::npos) {
        std::string dir = path;
        PathEdit(dir, kPathDirOnly);
        return dir;
    }
    return CurrentDir();
}

void Remember(const std::string& chosen, std::string& initial, int editType) {
    initial = chosen;
    PathEdit(initial, editType);
}

}  // namespace

bool FileOpenDialog(std::string& path, const std::string& title, std::string& initial,
                    const std::string& mask, int editType) {
    // The dialog works on a copy, so a cancelled one cannot leave a half-changed path behind.
    std::string chosen = path;
    if (!Ui().FileOpenDialog(chosen, title, StartPlace(path, initial), mask)) return false;
    path = chosen;
    Remember(chosen, initial, editType);
    return true;
}

bool FileSaveDialog(std::string& path, const std::string& title, std::string& initial,
                    int editType) {
    std::string chosen = path;
    if (!Ui().FileSaveDialog(chosen, title, StartPlace(path, initial))) return false;
    path = chosen;
    // With kPathDirOnly, choosing "/a/b.txt" leaves "/a" in initial, which StartPlace then prefers
    // over the path's own directory.
    Remember(chosen, initial, editType);
    return true;
}

}  // namespace qv
