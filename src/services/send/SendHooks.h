// What the send engine needs from above it: the channel's window
// (core/Hook.h: an unset slot answers false). The wiring fills it at
// start-up. Called on the main thread.
#pragma once

#include "core/Hook.h"

namespace qv {

struct SendHooks {
    // The channel window's text cursor stands behind the start of a line.
    Hook<bool(int channel)> cursorInLine;
};

SendHooks& TheSendHooks();
// Every slot back to unset (tests).
void ResetSendHooks();

}  // namespace qv
