// The signals that end the program (SIGINT, SIGTERM, SIGHUP), caught from the
// first line of main() on, so that none of them kills it before its settings
// are saved. The handler only notes the signal and writes one byte to a pipe
// that an event loop can watch.
#pragma once

namespace qv {

// Installs the handlers; safe to call more than once. False when the pipe
// could not be made (the signals then keep their default action).
bool InstallStopSignals();
// The read end of the pipe (-1 before InstallStopSignals), non-blocking.
int StopSignalFd();
// The first stop signal received since start (0: none). Not cleared by
// reading the pipe, so a start-up step can see a signal that arrived while
// no event loop ran.
int PendingStopSignal();
// The signals waiting in the pipe, oldest first, each read once; 0 when the
// pipe is empty.
int TakeStopSignal();

}  // namespace qv
