/*
 * Turns a scanned mail and the save settings into a proposed folder and file path; nothing is
 * created on disk here. ProposeMailSaveName picks the branch from the mode and the mail's personal
 * flag. Text from the mail passes through SafePathComponent before it is joined, while the
 * configured extensions only lose their separators, so a leading dot such as in ".txt" survives.
 */
#include "services/lists/MailSaveName.h"

#include "config/Settings.h"
#include "core/FileOps.h"

namespace qv {
namespace {

constexpr size_t kShortBase = 8;

std::string WithoutSeparators(std::string_view text) {
    std::string out;
    for (char c : text) {
        unsigned char u = static_cast<unsigned char>(c);
        out += (c == '/' || c == '\\' || c == ':' || u < 32 || u == 127) ? '_' : c;
    }
    return out;
}

}  // namespace

std::string SafePathComponent(std::string_view text) {
    std::string out = WithoutSeparators(text);
    // Runs after the replacement: "../x" is ".._x" by now and ends as "_x", and ".." alone ends as
    // "_".
    size_t start = out.find_first_not_of(". ");
    out = start == std::string::npos ? std::string() : out.substr(start);
    return out.empty() ? "_" : out;
}

bool ProposeMailSaveName(const MailEntry& mail, const MailSaveSettings& s, MailSaveName& out) {
    if (s.mode == 0) return false;
    if (s.mode == 2 && !mail.personal) {
        out.dir = JoinPath(s.bulletinDir, SafePathComponent(mail.to));
        std::string base = SafePathComponent(mail.bid);
        if (!s.longNames) base = base.substr(0, kShortBase);
        out.file = JoinPath(out.dir, base + WithoutSeparators(s.bulletinExt));
        return true;
    }
    // Reached by personal mail in mode 2 and by every mail in the other nonzero modes.
    out.dir = s.personalDir;
    out.file = JoinPath(out.dir, std::to_string(mail.number) + WithoutSeparators(s.personalExt));
    return true;
}

MailSaveSettings MailSaveSettingsFromConfig() {
    const Settings& c = Cfg();
    MailSaveSettings s;
    s.mode = c.MmrSaveBlockMode;
    s.bulletinDir = c.MmrSaveBlockPthA.c_str();
    s.bulletinExt = c.MmrSaveBlockExtA.c_str();
    s.personalDir = c.MmrSaveBlockPthP.c_str();
    s.personalExt = c.MmrSaveBlockExtP.c_str();
    s.longNames = c.MmrSaveBlockHPFS != 0;
    return s;
}

}  // namespace qv
