// The line inspector: every data byte of a link channel passes here before
// it is shown. Bytes are assembled into lines (CR or LF ends one; the
// buffer keeps at most LineLen - 1 characters, later ones overwrite the
// last); each complete line is checked in a fixed order for the starts and
// ends of 7PLUS, GoText and AutoBin captures, the answers of a binary send,
// remote command lines and the connect texts of a network node.
//
// Thread: the inspector's state belongs to V24Thread. Other threads ask for
// a flush or a close with the Request functions; V24Thread carries them out
// in ServiceCaptureRequests (at once when V24Thread is not running).
#pragma once
#include <cstdint>
#include <string_view>

#include "link/LinkHooks.h"

namespace qv {

inline constexpr int kLineBufSize = 134;
inline constexpr int kDefaultLineLimit = 80;

InspectResult InspectByte(int channel, uint8_t byte);

// Treats the partial line as complete; nothing while a transfer capture runs.
void FlushLine(int channel);
// Forgets the partial line.
void DiscardPartialLine(int channel);
// The partial line (tests).
std::string_view PartialLine(int channel);

// Any thread.
void RequestFlushLine(int channel);
void RequestCaptureAbort(int channel);
// V24Thread (or the only thread left).
void ServiceCaptureRequests();

// Asks for every running capture to be closed (shutdown).
void RequestCloseAllCaptures();

// A running capture of the channel aborted without answer and closed; the
// partial file stays. Owning thread.
void AbortCapture(int channel);

// Inspector state and requests of every channel cleared (tests, start-up).
void ResetLineInspector();

}  // namespace qv
