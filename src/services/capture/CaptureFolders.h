// The three capture folders as the capture settings dialog accepts them.
#pragma once
#include <array>
#include <string>

namespace qv {

// "." when empty; a trailing "\" or "/" dropped (a lone "/" stays).
std::string NormalCaptureDir(std::string dir);

// Normalises the folders (7PLUS, GoText, AutoBin) and checks them in turn:
// one that is the program's working directory is refused with an error box
// (receptions there are refused too); a missing one is offered for creation.
// Result: the index of the first folder that is not usable, -1 when all are.
// offerMissing off (a first installation, whose start offers every missing
// folder in one box afterwards): a missing folder passes unasked.
int AcceptCaptureDirs(std::array<std::string, 3>& dirs, bool offerMissing = true);

}  // namespace qv
