// What the frame receiver learns for connection tracking: link status texts
// (code 3) and the replies of the "c", "l" and "i" queries. The main timer
// applies them from the link events (link/LinkEvents.h), on the main thread:
// they write the channel's connection fields and raise its status-changed
// flag; the status-change visit does the rest (StatusChange.h).
//
// "l" reply: six decimal numbers separated by single blanks, "a b c d e f"
// (pending status, undisplayed frames, unsent, unacknowledged, retries, link
// state); channel 0 answers with two, "a b".
#pragma once
#include <string_view>

#include "core/ChannelTable.h"

namespace qv {

void OnLinkStatusText(int channel, std::string_view text);
void OnConnectQueryReply(int channel, std::string_view reply);
void OnLinkQueryReply(int channel, std::string_view reply);
void OnOwnCallReply(int channel, std::string_view reply);

// Parses an "l" reply into the record; false (record untouched) when the
// reply has the wrong number of blanks or a field is not a number.
bool ParseLinkReply(std::string_view reply, bool monitorChannel, LinkRecord& link);

}  // namespace qv
