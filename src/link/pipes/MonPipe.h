// The monitor pipe: every channel-0 frame of the TNC with a non-empty body,
// as one record to one reader such as QSPY (record format: MonitorRecord.h).
// Settings: MonPipeName (mapped to a socket path by MapPipeName),
// MonPipeFormat, MonPipeBlockMode, MonPipeRetry, MonPipeRetryWait, read when
// a server starts.
#pragma once
#include <cstdint>

namespace qv {

// Starts the server thread: start-up with MonPipeActive, the main timer with
// MonPipeAutoCrt, the menus. False when a server already waits or a reader
// is connected.
bool StartMonPipeServer();

// One record for the frame (V24Thread). code 1..7; body as received (texts
// with their 0 byte). Does nothing unless the pipe is connected.
void PipeWrite(int code, const uint8_t* body, int size);

// Connected (a reader that has hung up is let go here, so that the main
// timer's auto-create can start a new server at once).
bool MonPipeConnected();
bool MonPipeBusy();
// Disconnects and closes a connected monitor pipe (menu, program end).
void CloseMonPipe();

// Program end: closes both pipes and ends servers that still wait.
void StopPipeServers();

}  // namespace qv
