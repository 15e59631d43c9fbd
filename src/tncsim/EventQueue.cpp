/*
 * Orders callbacks in a heap by due time, then by sequence number. Cancel only marks an id, since
 * the heap cannot remove an entry from its middle. DropCancelledTop discards marked entries when
 * they reach the top.
 */
#include "tncsim/EventQueue.h"

namespace tncsim {

TimerId EventQueue::At(int64_t when, std::function<void()> fn) {
    if (when < now_) when = now_;
    TimerId id = ++seq_;
    heap_.push(Entry{when, id, id, std::move(fn)});
    live_.insert(id);
    return id;
}

void EventQueue::Cancel(TimerId id) {
    // Only live timers are remembered, so cancelling a fired one costs nothing.
    if (live_.erase(id)) cancelled_.insert(id);
}

void EventQueue::DropCancelledTop() {
    while (!heap_.empty()) {
        auto it = cancelled_.find(heap_.top().id);
        if (it == cancelled_.end()) return;
        cancelled_.erase(it);
        heap_.pop();
    }
}

int64_t EventQueue::NextDue() {
    DropCancelledTop();
    return heap_.empty() ? kNever : heap_.top().when;
}

void EventQueue::RunUntil(int64_t until) {
    for (;;) {
        DropCancelledTop();
        if (heap_.empty() || heap_.top().when > until) break;
        // Copied and popped before the call, because the callback may itself schedule events and
        // change the heap.
        Entry e = heap_.top();
        heap_.pop();
        live_.erase(e.id);
        if (e.when > now_) now_ = e.when;
        e.fn();
    }
    // kNever drains the queue without pushing the clock to its maximum.
    if (until > now_ && until != kNever) now_ = until;
}

}  // namespace tncsim
