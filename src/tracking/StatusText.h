// Reading the TNC's link status texts: "(n) CONNECTED to CALL via DIGI",
// "(n) DISCONNECTED fm CALL", "(n) LINK FAILURE with CALL", "(n) BUSY fm
// CALL", "(n) LINK RESET fm CALL", and the texts built here from node
// messages ("(n) VIACONNECTED to CALL - dd.mm.yy hh:mm:ss",
// "(n) RECONNECTED to CALL - …"). Also the small text and time helpers the
// rest of tracking shares.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/TextOps.h"
#include "core/TimeTexts.h"
#include "platform/Clock.h"

namespace qv {

// Connection events, the result of classifying a status text.
enum ConnectionEvent : int32_t {
    kEvConnected = 0,
    kEvDisconnected = 1,
    kEvReconnected = 2,
    kEvOtherStatus = 3,
    kEvViaConnected = 4,
    kEvLinkFailure = 5,
};

// First match wins; the blanks around the words are part of the patterns,
// so "VIACONNECTED to" is not Connected.
int ClassifyStatusText(std::string_view text);

// The partner's call in a status text: the word 13 characters behind
// "connected to" (at most 14 characters, may be empty), or "----".
std::string CallFromStatusText(std::string_view text);

// The call without SSID and port prefix: cut at the first "-", then "1:" in
// front dropped.
std::string NormaliseCall(std::string_view text);

// Case-insensitive substring test.
bool ContainsNoCase(std::string_view text, std::string_view pattern);

// "dd.mm.yy hh:mm:ss".
std::string DateTimeStamp(const WallTime& t);
// A connect time: tenths of a second since the start of the year (the year
// itself does not count).
int32_t ConnectTimeOf(const WallTime& t);
int32_t ConnectTimeOf(int day, int month, int hour, int minute, int second);

// The 12-character text of a link state; 16 ("StatUnknown") for anything
// outside the table.
const char* LinkStateText(int state);

// Names of the activity classes, as the TNC status dialog shows them.
const char* ActivityClassName(int activityClass);

}  // namespace qv
