// What tracking needs from the core and the link: the status log, resource
// texts and host commands, in one place so that tests can watch the
// commands without a running V24 thread.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "link/TxQueue.h"

namespace qv {

void TrackStatusMsg(std::string_view text, int code);
std::string TrackResString(int id);
// Queues a host command on the channel without echo.
void TrackSendCmd(int channel, std::string_view text, int16_t answerKind);

// Tests: sees every host command tracking sends; empty to stop.
void SetTrackCmdObserver(std::function<void(int, std::string_view, int)> observer);

}  // namespace qv
