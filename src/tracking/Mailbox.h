// Is the partner of a channel a mailbox? Then no connect text, no remote
// commands and the transfer summary stays local.
#pragma once
#include <string_view>

namespace qv {

// True when the channel's user record carries a box type, or the call
// (without a "1:" port prefix) begins with one of the BoxCallPrefix entries
// (case-sensitive).
bool IsMailboxStation(int channel, std::string_view call);

// Main thread, every tick: the answer for the channel's current partner into
// its mailboxPartner mark, which V24Thread reads instead of the call.
void MarkMailboxPartner(int channel);

}  // namespace qv
