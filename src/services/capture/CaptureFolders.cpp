/*
 * Brings the folder entries into one form and stops at the first that cannot be used, leaving
 * later entries untouched.
 */
#include "services/capture/CaptureFolders.h"

#include <sys/stat.h>

#include "core/Env.h"
#include "core/FileOps.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "services/capture/ReceivedName.h"

namespace qv {

std::string NormalCaptureDir(std::string dir) {
    if (dir.empty()) return ".";
    while (dir.size() > 1 && (dir.back() == '\\' || dir.back() == '/')) dir.pop_back();
    return dir;
}

int AcceptCaptureDirs(std::array<std::string, 3>& dirs, bool offerMissing) {
    for (size_t i = 0; i < dirs.size(); ++i) {
        std::string& d = dirs[i];
        // Written back into the caller's array, so the caller sees the normalised form even when
        // the folder is then refused.
        d = NormalCaptureDir(d);
        struct stat st {};
        const bool exists = stat(d.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        if (!exists && !offerMissing) continue;
        // Creation has to come before CaptureDirAllowed, which also refuses a folder that does not
        // exist.
        if (!exists && !MakeDirectory(d, true)) return static_cast<int>(i);
        if (!CaptureDirAllowed(d)) {
            Ui().ErrorBox(d, ResString(kResCaptureDirIsProgramDir));
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace qv
