// Notices of the main timer to the windows (the GUI's window messages of
// its own, above the engine's numbers).
#pragma once
#include "core/MessageIds.h"

namespace qv {

// To the monitor window: the heard list changed, repaint it.
inline constexpr uint32_t kMsgRepaintHeard = WM_USER + 301;
// To a session window: auto-close after a disconnect; mp1 = reset the
// button colour (AutoCloseCRes).
inline constexpr uint32_t kMsgAutoClose = WM_USER + 302;
// To the control window: the channel (mp1) got data while not current.
inline constexpr uint32_t kMsgButtonNewData = WM_USER + 300;
// To the control window: redraw (connect-text mode, graphs).
inline constexpr uint32_t kMsgRedrawControl = WM_USER + 1;

}  // namespace qv
