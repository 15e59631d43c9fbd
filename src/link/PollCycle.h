// The polling cycle: what to ask the TNC for, decided on the main thread
// every 25 ms tick. In normal hostmode every channel is polled ("g") at the
// interval of its activity class; in extended hostmode the TNC is asked with
// "G" on channel 255 every XHostTimer ticks which channels have something,
// and only those are polled, plus the rings are drained at the class pace.
//
// PollCycle() runs the whole cycle; the main timer may instead call the
// pieces in its own order (PollBegin, then per channel PollChannel and
// PollMarkedChannel, then PollEnd).
#pragma once

namespace qv {

void PollCycle();

// Polling allowed: HostmodeReady and at least 5 free queue slots. Also
// counts the general-poll tick and queues "G" when it is due.
bool PollBegin();
// The channel's poll step: interval by activity class, WM_READ_RBUF, "g".
void PollChannel(int channel, bool allowed);
// Extended hostmode: serve one general-poll mark of the channel.
void PollMarkedChannel(int channel, bool allowed);
// After a tick in which marks were served, the next "G" comes sooner.
void PollEnd();

// Resets the tick counts (start-up, tests).
void ResetPollCycle();

}  // namespace qv
