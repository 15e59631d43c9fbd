// What the send engine needs from folders beside or above it: the station
// lists (user record), the channel's window and the line inspector
// (core/Hook.h: unset slots do nothing and answer false or ""). The wiring
// fills them at start-up. Called on the main thread.
#pragma once
#include <string>

#include "core/Hook.h"

namespace qv {

struct SendHooks {
    // The name line of the connected station's user record ("" when none).
    Hook<std::string(int channel)> userNameLine;
    // The connected station is not in the user list.
    Hook<bool(int channel)> isNewUser;
    // The channel window's text cursor stands behind the start of a line.
    Hook<bool(int channel)> cursorInLine;
    // Process the partially received line of the channel as if its line end
    // had arrived (the line inspector).
    Hook<void(int channel)> flushPartialLine;
};

SendHooks& TheSendHooks();
// Every slot back to unset (tests).
void ResetSendHooks();

}  // namespace qv
