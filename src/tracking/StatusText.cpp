#include "tracking/StatusText.h"

#include <array>
#include <cstdio>

namespace qv {
namespace {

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

constexpr std::array<const char*, 17> kLinkStateTexts{
    "Disconnected", "  LinkSetup ", " FrameReject", " DiscRequest", "InfoTransfer",
    " RejectSent ", "   WaitAck  ", " DeviceBusy ", " RemoteBusy ", "  BothBusy  ",
    " WaitDevBusy", " WaitRemBusy", "WaitBothBusy", " RejDevBusy ", " RejRemBusy ",
    " RejBothBusy", " StatUnknown"};

constexpr std::array<int, 12> kDaysBeforeMonth{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

size_t FindNoCase(std::string_view text, std::string_view pattern) {
    if (pattern.empty()) return text.size();
    if (pattern.size() > text.size()) return std::string_view::npos;
    for (size_t i = 0; i + pattern.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < pattern.size() && Lower(text[i + k]) == Lower(pattern[k])) ++k;
        if (k == pattern.size()) return i;
    }
    return std::string_view::npos;
}

int ClassifyStatusText(std::string_view text) {
    for (const EventPattern& p : kEventPatterns)
        if (FindNoCase(text, p.pattern) != std::string_view::npos) return p.event;
    return kEvOtherStatus;
}

std::string CallFromStatusText(std::string_view text) {
    size_t at = FindNoCase(text, "connected to");
    if (at == std::string_view::npos || text.size() - at < 15) return "----";
    std::string_view rest = text.substr(at + 13);
    size_t end = rest.find(' ');
    if (end != std::string_view::npos) rest = rest.substr(0, end);
    return std::string(rest.substr(0, 14));
}

std::string NormaliseCall(std::string_view text) {
    size_t dash = text.find('-');
    if (dash != std::string_view::npos) text = text.substr(0, dash);
    if (text.size() >= 2 && text[1] == ':') text.remove_prefix(2);
    return std::string(text);
}

std::string DateTimeStamp(const WallTime& t) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%02d %02d:%02d:%02d", t.day % 100, t.month % 100,
                  t.year % 100, t.hour % 100, t.minute % 100, t.second % 100);
    return buf;
}

int32_t TenthsOfYear(int day, int month, int hour, int minute, int second, int hundredths) {
    int m = (month >= 1 && month <= 12) ? month - 1 : 0;
    int32_t dayOfYear = kDaysBeforeMonth[m] + day;
    return dayOfYear * 864000 + hour * 36000 + minute * 600 + second * 10 + hundredths / 10;
}

int32_t TenthsOfYear(const WallTime& t) {
    return TenthsOfYear(t.day, t.month, t.hour, t.minute, t.second, t.hundredths);
}

const char* LinkStateText(int state) {
    if (state < 0 || state >= static_cast<int>(kLinkStateTexts.size())) state = 16;
    return kLinkStateTexts[state];
}

const char* ActivityClassName(int activityClass) {
    static constexpr std::array<const char*, 3> kNames{"Standby", "Aktiv", "Busy"};
    if (activityClass < 0 || activityClass > 2) activityClass = 0;
    return kNames[activityClass];
}

}  // namespace qv
