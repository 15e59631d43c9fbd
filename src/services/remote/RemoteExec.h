// Executes one remote command line of a channel: the recognised command, its
// conditions and its replies, then the closing reply of the reply state
// (1 not enabled, 2 unknown, 3 bad argument; each ends with a bell).
// Replies go out as data on the channel in frames of PacLen, echoed into
// the window; sends and uploads are queued for the main thread
// (RemoteJobs.h). Runs on RemoteThread (tests call it directly).
#pragma once
#include <string_view>

namespace qv {

inline constexpr const char* kRemotePrefix = "\rQuorvalink/2: ";

void ExecuteRemoteCommand(int channel, std::string_view line);

// The one place replies leave from (and tests read them back from the queue).
void RemoteReply(int channel, std::string_view text);

}  // namespace qv
