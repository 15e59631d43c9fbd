// The composition root's one wiring step: every hook through which a lower
// folder calls up into a higher one is filled here, in one function, before
// V24Thread runs, and never changed afterwards.
#pragma once
#include <functional>

namespace qv {

class TncStatusDialog;

// What the windows provide to the engine. The GUI passes its functions; a
// start-up without windows (tests) passes none and the slots keep their
// defaults.
struct WindowProviders {
    // Shows the TNC status dialog modally and returns when it closed.
    std::function<void(TncStatusDialog& dialog)> runTncStatusDialog;
    // The desktop's error alarm.
    std::function<void()> errorAlarm;
    // The main timer's steps in the control window: the normal title after a
    // fly-over help, and the periodic refresh (tool bar).
    std::function<void()> restoreTitle;
    std::function<void()> periodicRefresh;
};

void WireEngine(const WindowProviders& windows = {});

}  // namespace qv
