// The send pump: on every main-timer tick, for each channel with a send,
// the next chunk goes when the TNC is in hostmode with room in the transmit
// queue, the channel has fewer than AscMaxUnSent unsent frames, neither its
// receive ring nor the monitor's is full and the channel's pacing interval
// has passed. It also acts on the station's answer to an AutoBin header and
// handles the end of a send (next file of a list, "D", the information box,
// the link query). Main thread only.
#pragma once
#include <cstdint>
#include <string>

namespace qv {

void PaceSend(int channel);
// PaceSend for every link channel with a send.
void PaceSends();

// The link went away: the send stops as aborted (information box), without
// the next file of a list and without "D".
void AbortSendOnDisconnect(int channel);

// The send-progress dialog's stop: the abort request, and the pacing
// interval set to the current count + 1, so the pump acts on the second
// tick that may pace instead of at the end of the interval.
void StopSendSoon(int channel);

struct SendProgress {
    std::string fileName;
    long long done = 0;
    long long total = 0;
    int64_t startMs = 0;
    bool binary = false;
};
// Figures of a running send (not of a binary send still waiting for its
// answer); false when none runs.
bool GetSendProgress(int channel, SendProgress& out);

}  // namespace qv
