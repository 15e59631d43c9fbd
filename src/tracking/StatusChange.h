// The main-thread side of connection tracking: the status-change processing
// (logbook, sounds, connect and disconnect handling, information boxes),
// the once-per-run start-up check, the passive-connect decision and the
// link query. The main timer calls these.
#pragma once
#include <string_view>

namespace qv {

// The main timer visits the flagged channels every CtrlTimer + 1 ticks. A
// rejected onward connect or reconnect ends the visit (false); the channels
// behind it are handled on the next one.
bool ProcessStatusChange(int channel);
// A new status text and its call for the channel, flagged for the next
// visit. A text that comes while the previous one still waits for its visit
// has that one processed first: every text reaches the logbook, in order.
void SetStatusText(int channel, std::string_view call, std::string_view text);

// Per tick and channel: counts the passive-wait down and, when it runs out,
// judges the connect Active or Passive (Passive runs the connect text).
// Channel 0's tick also runs RetryStartupCheck.
void PassiveConnectTick(int channel);

// Runs the start-up check when it was postponed (a link state still unknown,
// or frames waiting with Wait4TncEmpty) and is due now. The status-change
// visits only come with new status texts, so the timer retries it.
void RetryStartupCheck();
// Whether RetryStartupCheck would run the check now.
bool StartupCheckWaiting();

// The main timer's link query is due on a link channel: sends "l" and, when
// the last reply differs from the one shown, refreshes the status line and
// the call button.
void QueryLinkState(int channel);

// The Active/Passive rule on the channel's current state.
bool JudgedActive(int channel);

// The user gave a connect command on the channel: the port text goes into
// its logbook entry and the next connect counts as Active.
void NoteOutgoingConnect(int channel, std::string_view portText);

// A start-up "c" reply arrived (V24Thread); the start-up check may run.
void NoteStartupQueryAnswered();
// The start-up check ran in this run.
bool StartupCheckDone();

// Tests: forget the per-run state.
void ResetStatusChangeState();

}  // namespace qv
