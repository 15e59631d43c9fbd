/*
 * Decides whether a station is a mailbox, first by its user record and then by its call, and keeps
 * the answer in the channel's slot for later readers.
 */
#include "tracking/Mailbox.h"

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "tracking/TrackingHooks.h"

namespace qv {

bool IsMailboxStation(int channel, std::string_view call) {
    if (TheTrackingHooks().userRecordHasBoxType(channel)) return true;
    if (call.size() >= 2 && call[1] == ':') call.remove_prefix(2);
    const Settings& c = Cfg();
    for (int i = 0; i < c.BoxPrefixCount && i < kMaxBoxPrefixes; ++i) {
        std::string_view prefix = c.BoxPrefix[i].view();
        // An empty entry must be skipped, since every call starts with the empty string.
        if (!prefix.empty() && call.starts_with(prefix)) return true;
    }
    return false;
}

void MarkMailboxPartner(int channel) {
    if (!IsSlot(channel)) return;
    ChannelSlot& s = Channels().slot[channel];
    s.mailboxPartner.store(IsMailboxStation(channel, s.call.view()) ? 1 : 0,
                           std::memory_order_relaxed);
}

}  // namespace qv
