// Work that RemoteThread hands to the main thread: sends and the file slot
// belong to the main thread (send state, channel file), so RemoteThread
// queues them here and the main timer runs them (RunRemoteJobs), which also
// publishes the channel facts and looks after running uploads.
#pragma once
#include <string>

namespace qv {

enum class RemoteJobKind {
    kTextSend,    // path as text, with or without macros, disconnect after
    kBinaryRead,  // path as an AutoBin transfer
    kOpenUpload,  // path as the channel's upload file
};

struct RemoteJob {
    RemoteJobKind kind = RemoteJobKind::kTextSend;
    int channel = 0;
    std::string path;
    bool expand = false;
    bool disconnect = false;
    bool append = false;
};

// Any thread.
void QueueRemoteJob(RemoteJob job);
// Main thread: a job or an upload waits for the main timer.
bool RemoteJobsPending();
// Main thread, once a tick.
void RunRemoteJobs();
// The oldest waiting job, taken out (what RunRemoteJobs runs; the fuzzer
// inspects them instead).
bool TakeRemoteJob(RemoteJob& job);
// Drops every waiting job (start-up, tests).
void ResetRemoteJobs();

}  // namespace qv
