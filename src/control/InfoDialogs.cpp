/*
 * Supplies the information dialogs with finished strings: a command becomes a title, a heading and
 * either a file path or a catalogue text, and the dialog shows whichever is filled.
 */
#include "control/InfoDialogs.h"

#include "config/IniFile.h"
#include "control/CommandTable.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "sound/SoundLibrary.h"
#include "tracking/Logbook.h"

namespace qv {

std::vector<std::string> ProgramVersionTexts() {
    return {std::string("QVLK.EXE: ") + kVersionText, "QV_MMPM: " + SoundLib().version,
            std::string("QV_N***: ") + ResString(kResNationalId)};
}

bool InfoViewOf(int command, InfoView& view) {
    // Empties what an earlier call left. With an old path still in a reused view, the notice's
    // text would not be shown, since a path that isn't empty wins.
    view = {};
    switch (command) {
        case kCmdHostmodeHelp:
            view.title = ResString(kResHostmodeHelpTitle);
            view.heading = ResString(kResHostmodeHelpHeading);
            view.path = kHostmodeHelpFile;
            return true;
        case kCmdLogbook:
        case kCmdLogbookMenu:
            view.title = ResString(kResInfoLogbookTitle);
            view.heading = LogbookPath();
            view.path = LogbookPath();
            return true;
        case kCmdNotice:
            view.title = ResString(kResInfoNoticeTitle);
            view.heading = ResString(kResInfoProgramName);
            view.text = ResString(kResInfoNoticeText);
            return true;
        default:
            return false;
    }
}

}  // namespace qv
