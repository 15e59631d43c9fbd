// The file name proposed when a mail of the mail manager is saved. Every
// field that comes from the mail (addressee, bulletin id, number) is
// reduced to one plain path component first, so a bulletin addressed to
// "../x" still lands under the configured folder.
#pragma once
#include <string>
#include <string_view>

#include "services/lists/MailHeader.h"

namespace qv {

// Separators ("/", "\", ":") and control characters become "_", leading
// dots and blanks go; "" or nothing usable gives "_".
std::string SafePathComponent(std::string_view text);

struct MailSaveSettings {
    int mode = 2;                          // MmrSaveBlockMode: 2 files bulletins by addressee
    std::string bulletinDir, bulletinExt;  // MmrSaveBlockPthA, MmrSaveBlockExtA
    std::string personalDir, personalExt;  // MmrSaveBlockPthP, MmrSaveBlockExtP
    bool longNames = true;                 // MmrSaveBlockHPFS: no 8.3 cut
};

struct MailSaveName {
    std::string dir;   // to be created when missing
    std::string file;  // dir + "/" + name
};

// Mode 0: nothing proposed (false). A bulletin with mode 2: the bulletin
// folder, the addressee as a subfolder, the bulletin id as the name; any
// other mail: the personal folder and the mail's number.
bool ProposeMailSaveName(const MailEntry& mail, const MailSaveSettings& s, MailSaveName& out);

MailSaveSettings MailSaveSettingsFromConfig();

}  // namespace qv
