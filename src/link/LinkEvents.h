// What V24Thread learns from the TNC for the main thread: link status texts,
// the replies of the "c", "l" and "i" queries, the command answers and the
// start and end of 7PLUS captures. The
// frame receiver queues them in arrival order; the main timer takes them all
// at the start of each tick and applies them there, so that only the main
// thread writes the channel table's texts and link records. None is merged
// or dropped while the queue has room.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

enum class LinkEventKind {
    StatusText,    // code 3
    ConnectReply,  // AnsConnect
    LinkReply,     // AnsLink
    OwnCallReply,  // AnsOwnCall
    AnswerLog,     // AnsLog: the control window's command-answer log
    // A 7PLUS part capture opened: "part count expected base"; closed:
    // "bytes" (posted by whichever thread closed it).
    SevenPlusStart,
    SevenPlusEnd,
};

struct LinkEvent {
    LinkEventKind kind;
    int channel;
    std::string text;
};

// Room for many seconds of a saturated link while the main thread is busy;
// beyond it an event is counted and reported, never half written.
inline constexpr size_t kMaxLinkEvents = 16384;

// V24Thread (any thread): queues one event.
void PostLinkEvent(LinkEventKind kind, int channel, std::string_view text);
// Main thread: every queued event in arrival order; the queue is empty after.
std::vector<LinkEvent> TakeLinkEvents();
// Main thread: whether events wait that the next tick applies. A link reply
// that repeats the channel's last one waits for the next tick that is due
// anyway and wakes nobody; every other event wakes the timer.
bool LinkEventsPending();

// Any thread: the main timer, which sleeps through ticks in which nothing is
// due, plans again (WM_QV_TIMER_WAKE to the control window, one until the
// main thread took it).
void WakeMainTimer();
// Main thread: the wake arrived; the next one posts again.
void MainTimerWakeTaken();

// Events turned away because the queue was full (since the last reset).
size_t DroppedLinkEvents();
// Tests and start-up: empty queue, no drops.
void ResetLinkEvents();

}  // namespace qv
