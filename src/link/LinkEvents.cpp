#include "link/LinkEvents.h"

#include <mutex>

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

}  // namespace

void PostLinkEvent(LinkEventKind kind, int channel, std::string_view text) {
    Queue& q = TheQueue();
    size_t dropped = 0;
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        if (q.events.size() < kMaxLinkEvents) {
            q.events.push_back({kind, channel, std::string(text)});
            return;
        }
        dropped = ++q.dropped;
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
}

}  // namespace qv
