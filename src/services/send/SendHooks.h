// What the send engine needs from subsystems that sit beside or above it:
// the station lists (user record), the channel's window and the line
// inspector. Each slot has a harmless default; the composition root fills
// them at start-up. Called on the main thread.
#pragma once
#include <functional>
#include <string>

namespace qv {

struct SendHooks {
    // The name line of the connected station's user record ("" when none).
    std::function<std::string(int channel)> userNameLine;
    // The connected station is in the user list. Default true.
    std::function<bool(int channel)> inUserList;
    // The channel window's text cursor stands at the start of a line.
    // Default true.
    std::function<bool(int channel)> cursorAtLineStart;
    // Process the partially received line of the channel as if its line end
    // had arrived (the line inspector).
    std::function<void(int channel)> flushPartialLine;
};

SendHooks& TheSendHooks();
void ResetSendHooks();

}  // namespace qv
