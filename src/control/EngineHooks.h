// Fills the slots through which the link, the tracking and the main timer
// reach each other and the windows' logic. Start-up calls it once, before
// V24Thread runs.
#pragma once

namespace qv {

void InstallEngineHooks();

}  // namespace qv
