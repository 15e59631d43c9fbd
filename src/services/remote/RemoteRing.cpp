#include "services/remote/RemoteRing.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "core/FixedText.h"
#include "core/StatusMsg.h"
#include "platform/TimedLock.h"

namespace qv {

namespace {

struct Entry {
    int channel = 0;
    FixedText<kRemoteLineMax> line;
};

struct Ring {
    TimedLock lock;
    std::array<Entry, kRemoteRingSize> entries;
    int write = 0;
    int read = 0;
    // Wakes the reader; the ring itself is guarded by `lock`.
    std::mutex wakeMutex;
    std::condition_variable wake;
    bool wakeAsked = false;  // under wakeMutex
};

Ring& TheRing() {
    // Never destroyed: a reader still asleep in it at exit would hold the
    // exit up in the condition's destruction.
    static Ring* r = new Ring;
    return *r;
}

int Next(int i) {
    return (i + 1) % kRemoteRingSize;
}

}  // namespace

int WriteRemoteBuf(int channel, std::string_view line) {
    Ring& r = TheRing();
    // Without the lock the entry could be torn; the line is dropped instead.
    if (!r.lock.Request()) {
        StatusMsg("WriteRemoteBuf.Request failed.", channel);
        return 0;
    }
    if (Next(r.write) == r.read) {
        r.lock.Release();
        StatusMsg("WriteRemoteBuf FULL !", channel);
        return 0;
    }
    Entry& e = r.entries[static_cast<size_t>(r.write)];
    e.channel = channel;
    e.line = line;
    r.write = Next(r.write);
    r.lock.Release();
    { std::lock_guard<std::mutex> g(r.wakeMutex); }
    r.wake.notify_one();
    return 1;
}

void ClrRemoteBuf(int channel) {
    Ring& r = TheRing();
    if (!r.lock.Request()) {
        StatusMsg("ClrRemoteBuf.Request failed.", channel);
        return;
    }
    for (int i = r.read; i != r.write; i = Next(i))
        if (r.entries[static_cast<size_t>(i)].channel == channel)
            r.entries[static_cast<size_t>(i)].line.clear();
    r.lock.Release();
}

bool TakeRemoteLine(int& channel, std::string& line) {
    Ring& r = TheRing();
    if (!r.lock.Request()) return false;
    const bool some = r.read != r.write;
    if (some) {
        const Entry& e = r.entries[static_cast<size_t>(r.read)];
        channel = e.channel;
        line.assign(e.line.c_str(), e.line.size());
        r.read = Next(r.read);
    }
    r.lock.Release();
    return some;
}

void WaitForRemoteLine(int ms) {
    Ring& r = TheRing();
    std::unique_lock<std::mutex> g(r.wakeMutex);
    // A writer stores its line before it takes wakeMutex to notify.
    auto ready = [&r] { return r.wakeAsked || RemoteLinesWaiting() > 0; };
    if (ms < 0)
        r.wake.wait(g, ready);
    else
        r.wake.wait_for(g, std::chrono::milliseconds(ms), ready);
    r.wakeAsked = false;
}

void WakeRemoteReader() {
    Ring& r = TheRing();
    {
        std::lock_guard<std::mutex> g(r.wakeMutex);
        r.wakeAsked = true;
    }
    r.wake.notify_one();
}

int RemoteLinesWaiting() {
    Ring& r = TheRing();
    if (!r.lock.Request()) return 0;
    const int n = (r.write - r.read + kRemoteRingSize) % kRemoteRingSize;
    r.lock.Release();
    return n;
}

void ResetRemoteRing() {
    Ring& r = TheRing();
    if (!r.lock.Request()) return;
    r.read = r.write = 0;
    for (Entry& e : r.entries) e = Entry{};
    r.lock.Release();
}

}  // namespace qv
