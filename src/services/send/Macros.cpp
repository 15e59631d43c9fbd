/*
 * Expands the macros of a text in one pass from left to right. ExpandMacros finds them, and
 * Replacement looks each one up in the channel table, the station record, the settings or the
 * clock. A replacement goes straight to the result and is not scanned again, so a "%" inside a
 * name or path starts no macro.
 */
#include "services/send/Macros.h"

#include <cctype>
#include <cstdio>

#include "config/IniFile.h"
#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/TimeTexts.h"
#include "services/lists/StationRecord.h"

namespace qv {

namespace {

// The connected station's record came from the user list.
bool InUserList(int channel) {
    const StationRecord& r = ChannelRecord(channel);
    return r.kind == ListKind::User && !r.call.empty();
}

// Tenths of a second become whole seconds: 37230 gives 3723 and so "01:02:03". Hours wrap at 100
// to keep two digits.
std::string SinceConnect(const ChannelSlot& s) {
    int64_t t = TenthsBetween(s.connectTime, TenthsOfYear()) / 10;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", static_cast<int>(t / 3600 % 100),
                  static_cast<int>(t / 60 % 60), static_cast<int>(t % 60));
    return buf;
}

std::string Replacement(char letter, int channel) {
    // A number that is no slot reads slot 0 instead of running past the table.
    const ChannelSlot& s = Channels().slot[IsSlot(channel) ? channel : 0];
    switch (std::toupper(static_cast<unsigned char>(letter))) {
        case '%':
            return "%";
        case 'B':
            return "\a";
        case 'C':
            return s.call.c_str();
        case 'D':
            return DateText();
        case 'H':
            return SinceConnect(s);
        case 'K':
            return std::to_string(channel);
        case 'L':
            return s.connectPath.c_str();
        case 'N':
            return ChannelRecord(channel).firstName;
        case 'S':
            return s.ownCall.c_str();
        case 'T':
            return TimeText();
        case 'U':
            return InUserList(channel) ? "" : ResString(kResCtxNewUser);
        case 'V':
            return kVersionText;
        case 'W':
            return Cfg().CtxActive == 1   ? ResString(kResCtxPresent)
                   : Cfg().CtxActive == 2 ? ResString(kResCtxAway)
                                          : "";
        // Without a "-" find gives npos and substr keeps the whole call.
        case 'Y': {
            std::string own = s.ownCall.c_str();
            return own.substr(0, own.find('-'));
        }
        default:
            return "";
    }
}

}  // namespace

std::string ExpandMacros(std::string_view text, int channel, size_t limit) {
    std::string out;
    for (size_t i = 0; i < text.size() && out.size() < limit; ++i) {
        // A "%" at the end of the text or before a digit or blank stays as it is.
        const bool macro =
            text[i] == '%' && i + 1 < text.size() &&
            (text[i + 1] == '%' || std::isalpha(static_cast<unsigned char>(text[i + 1])));
        if (macro) {
            out += Replacement(text[++i], channel);
        } else {
            out += text[i];
        }
    }
    // The last replacement can overshoot: 9 characters plus an 8-character time at a limit of 10
    // are cut back from 17.
    if (out.size() > limit) out.resize(limit);
    return out;
}

}  // namespace qv
