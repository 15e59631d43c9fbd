/*
 * Hands work from RemoteThread to the main thread through a queue under a mutex. QueueRemoteJob
 * adds a job and wakes the main timer; RunRemoteJobs empties the queue in order of arrival, then
 * serves the uploads and publishes fresh facts.
 */
#include "services/remote/RemoteJobs.h"

#include <deque>
#include <mutex>

#include "core/StatusMsg.h"
#include "link/LinkEvents.h"
#include "services/remote/RemoteFacts.h"
#include "services/remote/RemoteUpload.h"
#include "services/send/BinarySend.h"
#include "services/send/SendState.h"
#include "services/send/TextSend.h"

namespace qv {

namespace {

std::mutex gMutex;
std::deque<RemoteJob> gJobs;

void Run(const RemoteJob& job) {
    switch (job.kind) {
        case RemoteJobKind::kTextSend: {
            // A send may have started since RemoteThread looked.
            if (SendRunning(job.channel)) return;
            TextSendOptions o;
            o.quiet = true;
            o.expand = job.expand;
            o.disconnect = job.disconnect;
            StartTextSend(job.path, job.channel, o);
            return;
        }
        case RemoteJobKind::kBinaryRead:
            // Checked again for the same reason as a text send: the channel may have become busy
            // while the job was waiting.
            if (!SendRunning(job.channel)) AnnounceBinarySend(job.channel, job.path, false);
            return;
        case RemoteJobKind::kOpenUpload:
            StartUpload(job.channel, job.path, job.append);
            return;
    }
}

}  // namespace

// Takes one job and releases the mutex before it is run, so a long job does not block RemoteThread
// from queueing.
bool TakeRemoteJob(RemoteJob& job) {
    std::lock_guard<std::mutex> g(gMutex);
    if (gJobs.empty()) return false;
    job = std::move(gJobs.front());
    gJobs.pop_front();
    return true;
}

void QueueRemoteJob(RemoteJob job) {
    {
        std::lock_guard<std::mutex> g(gMutex);
        gJobs.push_back(std::move(job));
    }
    // Called after the block has released the mutex, so the woken thread does not have to wait for
    // it.
    WakeMainTimer();
}

bool RemoteJobsPending() {
    {
        std::lock_guard<std::mutex> g(gMutex);
        if (!gJobs.empty()) return true;
    }
    // An open upload still needs service even when the queue is empty.
    return UploadsRunning();
}

void RunRemoteJobs() {
    RemoteJob job;
    while (TakeRemoteJob(job)) Run(job);
    // Comes after the jobs, so an upload opened in this pass is already served in it.
    ServiceUploads();
    PublishRemoteFacts();
}

void ResetRemoteJobs() {
    std::lock_guard<std::mutex> g(gMutex);
    gJobs.clear();
}

}  // namespace qv
