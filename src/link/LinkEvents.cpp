#include "link/LinkEvents.h"

#include <atomic>
#include <mutex>

#include "core/Env.h"
#include "core/MessageIds.h"
#include "core/StatusMsg.h"

namespace qv {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<LinkEvent> events;
    size_t dropped = 0;
};

Queue& TheQueue() {
    static Queue q;
    return q;
}

std::atomic<bool> gWakePosted{false};

}  // namespace

void PostLinkEvent(LinkEventKind kind, int channel, std::string_view text) {
    Queue& q = TheQueue();
    size_t dropped = 0;
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        if (q.events.size() < kMaxLinkEvents) {
            q.events.push_back({kind, channel, std::string(text)});
        } else {
            dropped = ++q.dropped;
        }
    }
    if (dropped == 0) {
        // The next tick applies it.
        WakeMainTimer();
        return;
    }
    // Once, and then at every thousandth, so a stalled main thread cannot fill the log.
    if (dropped == 1 || dropped % 1000 == 0)
        StatusMsg("LinkEvents full", static_cast<int>(dropped));
}

std::vector<LinkEvent> TakeLinkEvents() {
    Queue& q = TheQueue();
    std::vector<LinkEvent> out;
    std::lock_guard<std::mutex> lock(q.mutex);
    out.swap(q.events);
    return out;
}

bool LinkEventsPending() {
    Queue& q = TheQueue();
    std::lock_guard<std::mutex> lock(q.mutex);
    return !q.events.empty();
}

void WakeMainTimer() {
    if (!gWakePosted.exchange(true)) Bus().Post({WinRole::Control, 0}, WM_QV_TIMER_WAKE, 0, 0);
}

void MainTimerWakeTaken() {
    gWakePosted = false;
}

size_t DroppedLinkEvents() {
    Queue& q = TheQueue();
    std::lock_guard<std::mutex> lock(q.mutex);
    return q.dropped;
}

void ResetLinkEvents() {
    Queue& q = TheQueue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.events.clear();
    q.dropped = 0;
    gWakePosted = false;
}

}  // namespace qv
