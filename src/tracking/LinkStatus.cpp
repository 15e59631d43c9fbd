/*
 * Turns link status texts and query replies into changes of the channel's slot. Status texts go
 * through SetStatusText; the connect query sets call, path, title and origin directly and raises
 * statusChanged itself while a startup query is pending. The link query fills the numeric link
 * record, and GUI updates go out as channel notices. Channel numbers outside the table are
 * ignored.
 */
#include "tracking/LinkStatus.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "config/Settings.h"
#include "tracking/ChannelNotice.h"
#include "tracking/Mailbox.h"
#include "tracking/StatusChange.h"
#include "tracking/StatusText.h"
#include "tracking/TrackDeps.h"

namespace qv {
namespace {

std::string Numbered(int channel, std::string_view text) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "(%d) ", channel);
    return buf + std::string(text);
}

bool ParseNumber(std::string_view field, uint16_t& out) {
    // Five digits at most keep value at or below 99999, so it cannot overflow before the range
    // check.
    if (field.empty() || field.size() > 5) return false;
    unsigned value = 0;
    for (char c : field) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value > 65535) return false;
    out = static_cast<uint16_t>(value);
    return true;
}

}  // namespace

void OnLinkStatusText(int channel, std::string_view text) {
    if (!IsSlot(channel)) return;
    if (!Cfg().ShowLinkReset && ContainsNoCase(text, "link reset")) return;
    SetStatusText(channel, CallFromStatusText(text), text);
    TrackStatusMsg(Channels().slot[channel].call.view(), channel);
}

void OnConnectQueryReply(int channel, std::string_view reply) {
    if (!IsSlot(channel)) return;
    ChannelSlot& s = Channels().slot[channel];
    // A reply containing "CHANNEL" in capitals means there is no link.
    bool noLink = reply.find("CHANNEL") != std::string_view::npos;
    if (noLink) {
        s.call = "disc";
        s.connectPath = "disc";
        s.windowTitle = Numbered(channel, reply);
        s.connectOrigin = kOriginNotConnected;
    } else {
        s.connectPath = reply;
        // A call starting with "-" is a placeholder here: the reply's first word replaces it, cut
        // to 12 characters.
        if (s.call.view().starts_with("-")) {
            std::string_view call = reply.substr(0, reply.find(' '));
            s.call = call.substr(0, 12);
        }
        // Only an unknown origin becomes active; one already recorded stays.
        int unknown = kOriginUnknown;
        s.connectOrigin.compare_exchange_strong(unknown, kOriginActive);
    }
    uint32_t bits = kNoticeCallButton;
    if (noLink) bits |= kNoticeTitle;
    NotifyChannel(channel, bits);
    if (s.startupQuery) {
        s.statusText = Numbered(channel, noLink ? reply : s.call.view());
        s.startupQuery = 0;
        NoteStartupQueryAnswered();
        s.statusChanged = 2;
    }
}

bool ParseLinkReply(std::string_view reply, bool monitorChannel, LinkRecord& link) {
    size_t blanks = static_cast<size_t>(std::count(reply.begin(), reply.end(), ' '));
    size_t fields = monitorChannel ? 2 : 6;
    // Six fields need five blanks, two need one. A doubled blank can pass this count but leaves an
    // empty field, which ParseNumber rejects.
    if (blanks != fields - 1) return false;
    // Fields are parsed into v first, so a bad one leaves the record untouched.
    std::array<uint16_t, 6> v{};
    size_t start = 0;
    for (size_t i = 0; i < fields; ++i) {
        size_t end = reply.find(' ', start);
        if (end == std::string_view::npos) end = reply.size();
        if (!ParseNumber(reply.substr(start, end - start), v[i])) return false;
        start = end + 1;
    }
    link.PendingStatus = v[0];
    link.UnDisp = v[1];
    if (monitorChannel) return true;
    link.UnSent = v[2];
    link.UnAck = v[3];
    link.Retry = v[4];
    // States from 4 up count as one: 5 to 7 leaves PreviousState alone, while 7 to 0 stores 4 in
    // it.
    uint16_t oldClamped = std::min<uint16_t>(link.LinkState, 4);
    uint16_t newClamped = std::min<uint16_t>(v[5], 4);
    if (oldClamped != newClamped) link.PreviousState = oldClamped;
    link.LinkState = v[5];
    return true;
}

void OnLinkQueryReply(int channel, std::string_view reply) {
    if (!IsSlot(channel)) return;
    ChannelSlot& s = Channels().slot[channel];
    // Counts down with each reply, even one that does not parse.
    if (s.ctextHold) --s.ctextHold;
    ParseLinkReply(reply, channel == 0, s.link);
    s.rawLinkReply = reply;
}

void OnOwnCallReply(int channel, std::string_view reply) {
    if (!IsSlot(channel)) return;
    Channels().slot[channel].reportedOwnCall = reply;
    NotifyChannel(channel, kNoticeOwnCall);
}

}  // namespace qv
