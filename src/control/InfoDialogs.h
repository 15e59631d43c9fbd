// The control window's information dialogs: the version texts of the
// program information and what each text viewer shows.
#pragma once
#include <string>
#include <vector>

namespace qv {

// "QVLK.EXE: " with the program's version, "QV_MMPM: " with the sound
// library's and "QV_N***: " with the national catalogue's version text.
std::vector<std::string> ProgramVersionTexts();

// A viewer of a file (HOSTMODE.HLP, the logbook) or of a text of the
// catalogue (the program notice); texts in code page 850.
struct InfoView {
    std::string title, heading;
    std::string path;  // empty: `text` is shown
    std::string text;
};
// The view a command shows; false for another command. A file that is not
// there gives the message box text of `missing`, titled with the file name.
bool InfoViewOf(int command, InfoView& view);

inline constexpr const char* kHostmodeHelpFile = "HOSTMODE.HLP";

}  // namespace qv
