// The polling cycle: what to ask the TNC for, decided on the main thread
// every 25 ms tick. In normal hostmode every channel is polled ("g") at the
// interval of its activity class; in extended hostmode the TNC is asked with
// "G" on channel 255 every XHostTimer ticks which channels have something,
// only those are polled, and the rings are drained at the class pace.
//
// The main timer calls the pieces in its order: PollingAllowed and
// GeneralPollStep, then per channel PollChannel and ServeGeneralPollMark
// (with mayPoll = allowed and the ring not full), then GeneralPollRetime.
#pragma once

namespace qv {

// HostmodeReady and at least 5 free queue slots.
bool PollingAllowed();
// Extended hostmode: counts the tick and queues "G" on 255 when it is due.
void GeneralPollStep(bool allowed);
// The channel's poll step: interval by activity class, WM_READ_RBUF, "g".
void PollChannel(int channel, bool mayPoll);
// Extended hostmode: serves one general-poll mark; true when one was served.
bool ServeGeneralPollMark(int channel, bool mayPoll);
// After a tick in which marks were served the next "G" comes after
// XHostMaxPoll + 1 ticks.
void GeneralPollRetime(bool markedServed);

// For a main timer that sleeps through quiet ticks: ticks from now (1 = the
// next) until the channel's poll step acts, and until the general poll is
// queued; SkipPollTicks counts ticks in which neither acted.
inline constexpr int kNeverDue = 1 << 30;  // no count makes the step due
int TicksUntilPollDue(int channel, bool mayPoll);
int TicksUntilGeneralPoll(bool allowed);
void SkipPollTicks(int ticks, bool allowed);
// The channel's poll count after that many ticks in which the step took no
// other action than its reset (extended hostmode, nothing in the ring).
int PollCountAfter(int count, int interval, int ticks);

// Resets the tick count (start-up, tests).
void ResetPollCycle();

}  // namespace qv
