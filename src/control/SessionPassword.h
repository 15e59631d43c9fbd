// Session commands 945 (system) and 944 (user), as the control window posts
// them for its tool buttons 447 and 448: answer the password prompt
// in the channel's window with the connected station's password data.
#pragma once

namespace qv {

// Whether the command is offered: the station's box type has a scheme for
// the system (true) or user (false) password.
bool PasswordCommandEnabled(int channel, bool system);

// Reads the challenge from the channel's buffer and sends the answer;
// false when nothing was sent (the user has been told why).
bool SessionSendPassword(int channel, bool system);

}  // namespace qv
