// The frame receiver: reads one answer frame of the TNC and hands its
// content on (rings, connection tracking, line inspector, monitor pipe,
// heard list, mail notice, QRV monitor, activity classes).
//
// HostFrame from the TNC (WA8DED hostmode):
//   byte 0  channel (0 monitor, 1..ChannelAnz links, 255 general poll)
//   byte 1  code: 0 success, no body
//                 1 success text, 2 error text, 3 link status,
//                 4 monitor header (no info), 5 monitor header (info follows)
//                   - each a text ended by a 0 byte
//                 6 monitored info, 7 connected info
//                   - a length byte (count - 1) and 1..256 bytes
// A channel at or above the slot count is accepted only as (255, code 1),
// the general-poll answer; its bytes are channel numbers + 1.
//
// Runs on V24Thread only. Status texts and replies go to the main thread as
// link events (LinkEvents.h); nothing is allocated per data frame.
#pragma once
#include <atomic>
#include <cstdint>
#include <string_view>

#include "core/FixedText.h"

namespace qv {

// Reads and dispatches one frame; false when nothing arrived, the header was
// rejected (input flushed) or a text broke off.
bool ReceiveFrame();

// State kept by the receiver for other parts.
struct MailNotice {
    FixedText<131> header;     // the announcing monitor header
    FixedText<20> beaconTime;  // "dd.mm.yy hh:mm:ss" of the last beacon
    FixedText<20> noticeTime;  // the same of the last matching notice
    FixedText<14> matchedCall;
    int64_t lastNoticeSec = 0;
    std::atomic<int32_t> pending{0};
    std::atomic<int32_t> newMail{0};
};

struct ReceiverState {
    FixedText<259> lastMonitorHeader;
    MailNotice mail;
    std::atomic<uint32_t> portCounter[3] = {0, 0, 0};  // [1], [2] used
    std::atomic<int32_t> currentPort{1};
};

ReceiverState& Receiver();
void ClearNewMail();
// Main thread: a command answer (AnsLog) joins the control window's answer
// log, which keeps its last 1000 or so characters.
void AppendAnswerLog(int channel, std::string_view text);
// Empties the receiver's state (start-up, tests).
void ResetReceiver();

}  // namespace qv
