/*
 * Turns status texts into the events, calls and times that tracking works with, and state numbers
 * into fixed display texts. The functions keep no state.
 */
#include "tracking/StatusText.h"

#include <array>
#include <optional>

namespace qv {
namespace {

// Each pattern begins with a blank, so " connected to " does not match inside "reconnected to" or
// "viaconnected to".
struct EventPattern {
    const char* pattern;
    int event;
};

// Order matters: a disconnect text must not be read as a connect.
constexpr std::array<EventPattern, 5> kEventPatterns{{
    {" disconnected fm ", kEvDisconnected},
    {" link failure ", kEvLinkFailure},
    {" reconnected to ", kEvReconnected},
    {" connected to ", kEvConnected},
    {" viaconnected to ", kEvViaConnected},
}};

// The index is the link state. Each text is 12 characters wide, which keeps the status line from
// shifting.
constexpr std::array<const char*, 17> kLinkStateTexts{
    "Disconnected", "  LinkSetup ", " FrameReject", " DiscRequest", "InfoTransfer", " RejectSent ",
    "   WaitAck  ", " DeviceBusy ", " RemoteBusy ", "  BothBusy  ", " WaitDevBusy", " WaitRemBusy",
    "WaitBothBusy", " RejDevBusy ", " RejRemBusy ", " RejBothBusy", " StatUnknown"};

}  // namespace

bool ContainsNoCase(std::string_view text, std::string_view pattern) {
    return FindNoCase(text, pattern).has_value();
}

int ClassifyStatusText(std::string_view text) {
    for (const EventPattern& p : kEventPatterns)
        if (ContainsNoCase(text, p.pattern)) return p.event;
    return kEvOtherStatus;
}

std::string CallFromStatusText(std::string_view text) {
    std::optional<size_t> at = FindNoCase(text, "connected to");
    // In "(1) CONNECTED to CALL" the match is at 4 and the call starts 13 further on, at 17. Fewer
    // than two characters there give "----", as does a disconnect text.
    if (!at || text.size() - *at < 15) return "----";
    std::string_view rest = text.substr(*at + 13);
    size_t end = rest.find(' ');
    if (end != std::string_view::npos) rest = rest.substr(0, end);
    return std::string(rest.substr(0, 14));
}

// "1:CALL-7" becomes "CALL", while "----" becomes empty because its dash comes first.
std::string NormaliseCall(std::string_view text) {
    size_t dash = text.find('-');
    if (dash != std::string_view::npos) text = text.substr(0, dash);
    if (text.size() >= 2 && text[1] == ':') text.remove_prefix(2);
    return std::string(text);
}

std::string DateTimeStamp(const WallTime& t) {
    return DateText(t) + " " + TimeText(t);
}

int32_t ConnectTimeOf(const WallTime& t) {
    // Even a leap year has only 366 x 86400 x 10 = 316,224,000 tenths of a second, which fits.
    return static_cast<int32_t>(TenthsOfYear(t));
}

int32_t ConnectTimeOf(int day, int month, int hour, int minute, int second) {
    return ConnectTimeOf(WallTime{2001, month, day, hour, minute, second, 0});
}

const char* LinkStateText(int state) {
    // Numbers outside the table read as " StatUnknown".
    if (state < 0 || state >= static_cast<int>(kLinkStateTexts.size())) state = 16;
    return kLinkStateTexts[state];
}

const char* ActivityClassName(int activityClass) {
    static constexpr std::array<const char*, 3> kNames{"Standby", "Aktiv", "Busy"};
    if (activityClass < 0 || activityClass > 2) activityClass = 0;
    return kNames[activityClass];
}

}  // namespace qv
