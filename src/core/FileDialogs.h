// The standard file dialogs with the program's start-place rules, through
// Ui(). `initial` is the place the dialog remembers between calls (for
// example EditPath, SendPath).
#pragma once
#include <string>

namespace qv {

// Starts in `initial`, else in the directory of `path`, else in the current
// directory, showing `mask`. On OK `path` is the chosen file and `initial`
// becomes it edited with PathEdit(editType) (0 keeps it as chosen); false on
// Cancel, nothing changed.
bool FileOpenDialog(std::string& path, const std::string& title, std::string& initial,
                    const std::string& mask, int editType);

// The same in save-as mode, without a mask.
bool FileSaveDialog(std::string& path, const std::string& title, std::string& initial,
                    int editType);

}  // namespace qv
