// RemoteThread: takes the lines of the remote command ring and executes
// those whose channel's link is up beyond link setup (LinkState above 1).
// Started at program start, ended by StopRemoteThread (bounded wait).
#pragma once

namespace qv {

bool StartRemoteThread();
// Clears the run flag and waits up to ms; true when the thread ended.
bool StopRemoteThread(int ms);
bool RemoteThreadRunning();

// One pass of the loop: takes and executes one line (tests). False when the
// ring was empty.
bool RunOneRemoteLine();

}  // namespace qv
