// What the send engine needs from folders above it or owned by other work:
// the station lists (user record) and the channel's window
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
};

SendHooks& TheSendHooks();
// Every slot back to unset (tests).
void ResetSendHooks();

}  // namespace qv
