/*
 * Holds the one hook set, built with its defaults on first use and put back to them on request.
 */
#include "tracking/TrackingHooks.h"

#include <cstdio>

#include "core/ChannelTable.h"

namespace qv {
namespace {

void DefaultWindowTitle(int channel) {
    if (!IsSlot(channel)) return;
    ChannelSlot& s = Channels().slot[channel];
    char buf[160];
    // snprintf cuts a title at 159 characters, so a long call cannot overrun buf.
    std::snprintf(buf, sizeof buf, "(%d) %s", channel, s.call.c_str());
    s.windowTitle = buf;
}

TrackingHooks Defaults() {
    TrackingHooks h;
    h.boxTypeAllowsOnward = [](int) { return true; };
    h.buildWindowTitle = DefaultWindowTitle;
    return h;
}

}  // namespace

TrackingHooks& TheTrackingHooks() {
    static TrackingHooks hooks = Defaults();
    return hooks;
}

void ResetTrackingHooks() {
    TheTrackingHooks() = Defaults();
}

}  // namespace qv
