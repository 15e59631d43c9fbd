// RecoverIni: a start after a save that was stopped half way.
#include <cstdio>
#include <string>

#include "config/IniFile.h"
#include "core/Env.h"
#include "core/NewFile.h"
#include "core/ReplaceFile.h"
#include "core/ResIds.h"
#include "core/StatusMsg.h"
#include "core/TextFormat.h"

namespace qv {
namespace {

constexpr int kRecoveredBoxSeconds = 10;

bool CopyInPlace(const std::string& from, const std::string& to) {
    std::FILE* f = std::fopen(from.c_str(), "rb");
    if (!f) return false;
    std::string text;
    char buf[8192];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    const bool read = !std::ferror(f);
    std::fclose(f);
    return read && ReplaceFileContents(to, text);
}

}  // namespace

bool RecoverIni(const std::string& file) {
    if (AnythingAt(file)) return false;
    const std::string fresh = file + ".new";
    const std::string backup = IniBackupName(file);
    std::string from;
    if (RegularFileAt(fresh) && IniComplete(fresh) &&
        std::rename(fresh.c_str(), file.c_str()) == 0) {
        SyncFolderOf(file);
        from = fresh;
    } else if (RegularFileAt(backup) && IniComplete(backup) && CopyInPlace(backup, file)) {
        from = backup;  // the backup stays a backup
    } else {
        return false;
    }
    const std::string text = FormatRes(kResIniRecovered, {from});
    StatusMsg(text, 0);
    Ui().TimedInfoBox(file, text, kRecoveredBoxSeconds);
    return true;
}

}  // namespace qv
