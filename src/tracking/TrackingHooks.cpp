#include "tracking/TrackingHooks.h"

#include <cstdio>

#include "core/ChannelTable.h"

namespace qv {
namespace {

void DefaultWindowTitle(int channel) {
    if (!IsSlot(channel)) return;
    ChannelSlot& s = Channels().slot[channel];
    char buf[160];
    std::snprintf(buf, sizeof buf, "(%d) %s", channel, s.call.c_str());
    s.windowTitle = buf;
}

TrackingHooks Defaults() {
    TrackingHooks h;
    h.loadStationRecord = [](int, const std::string&) {};
    h.reloadUserRecordIfEmpty = [](int) {};
    h.clearUserRecord = [](int) {};
    h.userRecordHasBoxType = [](int) { return false; };
    h.boxTypeAllowsOnward = [](int) { return true; };
    h.boxInfoFileNamed = [](int) { return false; };
    h.runConnectText = [](int) {};
    h.clearRemoteBuffer = [](int) {};
    h.stopSend = [](int) {};
    h.abortCapture = [](int) {};
    h.flushPartialLine = [](int) {};
    h.sendFigures = [](int, SendFigures&) { return false; };
    h.playConnectSound = [](int, int) {};
    h.errorAlarm = [] {};
    h.clearReadMarks = [](int) {};
    h.clearReadList = [](int) {};
    h.armAutoClose = [](int, int) {};
    h.buildWindowTitle = DefaultWindowTitle;
    return h;
}

}  // namespace

TrackingHooks& TrackHooks() {
    static TrackingHooks hooks = Defaults();
    return hooks;
}

void ResetTrackingHooks() {
    TrackHooks() = Defaults();
}

}  // namespace qv
