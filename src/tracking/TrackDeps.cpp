/*
 * Forwards tracking's log texts, resource lookups and host commands to the core and the link, and
 * shows each command to an optional observer after it was sent.
 */
#include "tracking/TrackDeps.h"

#include <mutex>

#include "core/ResString.h"
#include "core/StatusMsg.h"
#include "link/HostCommands.h"

namespace qv {
namespace {
std::mutex gMutex;
std::function<void(int, std::string_view, int)> gCmdObserver;
}  // namespace

void TrackStatusMsg(std::string_view text, int code) {
    StatusMsg(text, code);
}

std::string TrackResString(int id) {
    return ResString(id);
}

void TrackSendCmd(int channel, std::string_view text, int16_t answerKind) {
    SendHostCmd(channel, text, false, answerKind);
    // The observer runs with the mutex held, so it must not call TrackSendCmd or
    // SetTrackCmdObserver itself.
    std::lock_guard<std::mutex> g(gMutex);
    if (gCmdObserver) gCmdObserver(channel, text, answerKind);
}

void SetTrackCmdObserver(std::function<void(int, std::string_view, int)> observer) {
    std::lock_guard<std::mutex> g(gMutex);
    gCmdObserver = std::move(observer);
}

}  // namespace qv
