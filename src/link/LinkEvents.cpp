#include "link/LinkEvents.h"

#include <array>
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
    size_t prompt = 0;  // events in `events` that the next tick applies
    size_t dropped = 0;
    // The link reply queued last per channel (link replies come on channels 0..255).
    std::array<std::string, 256> lastLinkReply;
};

// A link reply that repeats the one before it changes nothing that shows or
// that anything reads before the timer's next due tick, which applies it.
bool Prompt(Queue& q, LinkEventKind kind, int channel, std::string_view text) {
    if (kind != LinkEventKind::LinkReply || channel < 0 ||
        channel >= static_cast<int>(q.lastLinkReply.size()))
        return true;
    std::string& last = q.lastLinkReply[static_cast<size_t>(channel)];
    if (last == text) return false;
    last = text;
    return true;
}

Queue& TheQueue() {
    static Queue q;
    return q;
}

std::atomic<bool> gWakePosted{false};

}  // namespace

void PostLinkEvent(LinkEventKind kind, int channel, std::string_view text) {
    Queue& q = TheQueue();
    size_t dropped = 0;
    bool prompt = false;
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        if (q.events.size() < kMaxLinkEvents) {
            q.events.push_back({kind, channel, std::string(text)});
            prompt = Prompt(q, kind, channel, text);
            if (prompt) ++q.prompt;
        } else {
            dropped = ++q.dropped;
        }
    }
    if (prompt) {
        // The next tick applies it.
        WakeMainTimer();
        return;
    }
    if (dropped == 0) return;
    // Once, and then at every thousandth, so a stalled main thread cannot fill the log.
    if (dropped == 1 || dropped % 1000 == 0)
        StatusMsg("LinkEvents full", static_cast<int>(dropped));
}

std::vector<LinkEvent> TakeLinkEvents() {
    Queue& q = TheQueue();
    std::vector<LinkEvent> out;
    std::lock_guard<std::mutex> lock(q.mutex);
    out.swap(q.events);
    q.prompt = 0;
    return out;
}

bool LinkEventsPending() {
    Queue& q = TheQueue();
    std::lock_guard<std::mutex> lock(q.mutex);
    return q.prompt != 0;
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
    q.prompt = 0;
    q.dropped = 0;
    for (std::string& r : q.lastLinkReply) r.clear();
    gWakePosted = false;
}

}  // namespace qv
