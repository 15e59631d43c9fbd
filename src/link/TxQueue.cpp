#include "link/TxQueue.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include "config/Settings.h"
#include "core/Env.h"
#include "core/ResString.h"
#include "core/StatusMsg.h"
#include "platform/TimedLock.h"

namespace qv {

namespace {

TxEntry gRing[kTxQueueSize];
std::atomic<int> gWrite{0};
std::atomic<int> gRead{0};
TimedLock gQueueLock;

// Held while the reader copies its entry and while a reset moves the read
// position, so that a reset never frees the slot being copied for a writer to
// fill (the copy would be torn). Writers never take it.
std::mutex gReadMutex;

// Wakes V24Thread as soon as an entry is published.
std::mutex gWakeMutex;
std::condition_variable gWake;
bool gWakeAsked = false;  // under gWakeMutex

int Next(int pos) {
    return pos + 1 == kTxQueueSize ? 0 : pos + 1;
}
bool Full() {
    return Next(gWrite.load(std::memory_order_relaxed)) == gRead.load(std::memory_order_acquire);
}

}  // namespace

bool WriteFrameBuf(uint8_t kind, int channel, uint8_t code, int length, const uint8_t* payload,
                   int16_t answerKind) {
    if (kind == QkFrame && (length < 1 || length > kMaxFramePayload || !payload)) {
        StatusMsg("WriteFrameBuf length", length);
        return false;
    }
    if (kind != QkFrame) length = 0;
    TimedLockGuard lock(gQueueLock);
    if (!lock.owns()) StatusMsg("WriteFrameBuf.Request failed.", 0);
    for (int check = 0; check < 6 && Full(); ++check) {
        if (Cfg().SoundEnabled) {
            static constexpr Tone kFull[] = {{2000, 30}, {2200, 30}};
            Sound().Melody(kFull, SoundUrgency::Queue);
            StatusMsg("WriteFrameBuf Wait", channel);
            Clock().SleepMs(100);
        }
    }
    if (Full()) {
        StatusMsg("WriteFrameBuf FULL !", channel);
        return false;
    }
    int w = gWrite.load(std::memory_order_relaxed);
    TxEntry& e = gRing[w];
    e.kind = kind;
    e.channel = static_cast<uint8_t>(channel);
    e.code = code;
    e.length = static_cast<uint8_t>(length);
    e.answerKind = answerKind;
    // Only the payload itself is copied; the 0 byte behind it is ours, so a
    // binary payload is never read beyond its end.
    if (length > 0) std::memcpy(e.payload, payload, static_cast<size_t>(length));
    e.payload[length] = 0;
    gWrite.store(Next(w), std::memory_order_release);
    { std::lock_guard<std::mutex> g(gWakeMutex); }
    gWake.notify_one();
    return true;
}

// Drops what waits by moving the read position up to the write position.
// Zeroing both would race: V24Thread taking an entry, or a writer behind the
// lock, could then move one of them past the other, and old entries would
// come back as if they were new.
bool ResetTxQueue() {
    std::lock_guard<std::mutex> g(gReadMutex);
    const int w = gWrite.load(std::memory_order_acquire);
    bool procedure = false;
    for (int r = gRead.load(std::memory_order_relaxed); r != w; r = Next(r))
        procedure = procedure || gRing[r].kind != QkFrame;
    gRead.store(w, std::memory_order_release);
    return procedure;
}

int TxQueueFree() {
    int w = gWrite.load(std::memory_order_acquire);
    int r = gRead.load(std::memory_order_acquire);
    int waiting = w >= r ? w - r : w + kTxQueueSize - r;
    return kTxQueueSize - waiting;
}

bool TxQueueNewestIs(int channel, std::string_view command) {
    // Writers hold the lock, so no waiting entry changes meanwhile; V24Thread
    // only takes entries from the front.
    TimedLockGuard lock(gQueueLock);
    const int r = gRead.load(std::memory_order_acquire);
    for (int pos = gWrite.load(std::memory_order_relaxed); pos != r;) {
        pos = pos == 0 ? kTxQueueSize - 1 : pos - 1;
        const TxEntry& e = gRing[pos];
        if (e.kind != QkFrame || e.channel != channel) continue;
        return e.code == 1 &&
               std::string_view(reinterpret_cast<const char*>(e.payload), e.length) == command;
    }
    return false;
}

bool TxQueueEmpty() {
    return gWrite.load(std::memory_order_acquire) == gRead.load(std::memory_order_acquire);
}

bool TakeTxEntry(TxEntry& out) {
    std::lock_guard<std::mutex> g(gReadMutex);
    int r = gRead.load(std::memory_order_acquire);
    if (r == gWrite.load(std::memory_order_acquire)) return false;
    out = gRing[r];
    gRead.store(Next(r), std::memory_order_release);
    return true;
}

void WaitTxEntry(int ms) {
    std::unique_lock<std::mutex> g(gWakeMutex);
    auto ready = [] { return gWakeAsked || !TxQueueEmpty(); };
    if (ms < 0) {
        gWake.wait(g, ready);
    } else {
        gWake.wait_for(g, std::chrono::milliseconds(ms), ready);
    }
    gWakeAsked = false;
}

void WakeV24Thread() {
    {
        std::lock_guard<std::mutex> g(gWakeMutex);
        gWakeAsked = true;
    }
    gWake.notify_one();
}

}  // namespace qv
