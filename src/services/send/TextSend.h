// Text sends: a file goes out in chunks of PacLen characters with one CR per
// line, optionally through the macros and framed as a GoText transfer
// (" go_text. TITLE\r" ... "\r stop_text.\r"). The pump (SendPump.h) decides
// when the next chunk goes. Main thread only.
#pragma once
#include <string>

namespace qv {

struct TextSendOptions {
    bool quiet = false;       // no end-of-send information box (unless aborted)
    bool expand = false;      // chunks go through the macros
    bool disconnect = false;  // "D" when the send has ended
    bool goText = false;      // framed; the title is SendOf(channel).goTextTitle
};

// True when the file is open and the send runs.
bool StartTextSend(const std::string& path, int channel, const TextSendOptions& options);

// One chunk; 1 while more is to be sent, 0 when the send ended.
int SendTextChunk(int channel);

// Ends any send of the channel: summary in the window, the GoText end line,
// file closed, mode 0.
void StopSend(int channel);

// "\r*** <title> (hh:mm:ss) ***\r<file>: path\r<size>: n <bytes>\r" (the
// banner of a text send; a binary send adds its scale line).
std::string SendBanner(int titleId, const std::string& path, long long size, bool unitBytes);

// PacLen of the channel as a frame takes it (1..255).
int PacLenOf(int channel);
// Ticks to wait after a chunk of the given length: length * 1000 / SendRate
// / 25, at least 1 (a SendRate of 0 counts as 1).
int PaceIntervalFor(long long length, int channel);
// A note into the channel's window (colour 4).
void SendNote(int channel, const std::string& text);

// Seconds since the send started (0 before it has).
long long SendSeconds(int channel);

}  // namespace qv
