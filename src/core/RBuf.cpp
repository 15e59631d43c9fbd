/*
 * Passes coloured characters from writers to a window through one fixed ring per channel. Writers
 * advance the write position and readers the read position, both under the channel's lock, while
 * quick tests for full and empty use the atomics alone. A writer that meets a full ring first
 * prompts the window to read, and drops the character if that brings no room.
 */
#include "core/RBuf.h"

#include <atomic>

#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/MainThread.h"
#include "core/MessageIds.h"
#include "core/ResString.h"
#include "core/StatusMsg.h"

namespace qv {

namespace {

struct Ring {
    char text[kRBufSize];
    uint8_t colour[kRBufSize];
    std::atomic<int32_t> write{0};
    std::atomic<int32_t> read{0};
    std::atomic<uint32_t> received{0};
    std::atomic<bool> overflowing{false};
};

Ring gRings[kMaxSlots];

int Next(int pos) {
    return pos + 1 == kRBufSize ? 0 : pos + 1;
}

bool Full(const Ring& r) {
    // One place stays unused, as equal positions mean empty. With read at 0, the ring is full when
    // write is 799.
    return Next(r.write.load(std::memory_order_acquire)) == r.read.load(std::memory_order_acquire);
}

bool Valid(int channel) {
    return channel >= 0 && channel < kMaxSlots && IsSlot(channel);
}

}  // namespace

void WriteRBuf(int channel, char c, uint8_t colour) {
    if (!Valid(channel)) return;
    Ring& r = gRings[channel];
    if (Full(r)) {
        // The flag marks a ring whose waiting rounds have already failed. Later characters skip
        // the wait and the message until one finds room and clears it.
        if (!r.overflowing) {
            // On the window thread the window reads at once; posting and
            // sleeping there would only freeze it.
            const bool direct = OnMainThread();
            // Ends as soon as a place is free, so the full two seconds pass only when the window
            // does not read at all.
            for (int i = 0; i < 10 && Full(r); ++i) {
                if (direct) {
                    Bus().Send(ChannelWindow(channel), WM_READ_RBUF, 0, 0);
                } else {
                    // The lock is not held here; the window needs it in ReadRBuf to make room.
                    Bus().Post(ChannelWindow(channel), WM_READ_RBUF, 0, 0);
                    Clock().SleepMs(200);
                }
            }
        }
        if (Full(r)) {
            if (!r.overflowing) StatusMsg("WriteRBuf: Ringbuffer full.", channel);
            r.overflowing = true;
            return;
        }
    }
    r.overflowing = false;
    TimedLock& lock = Channels().slot[channel].lock;
    bool owned = lock.Request();
    // A failed request is reported but the write goes on; owned makes sure that only a lock really
    // obtained is released.
    if (!owned) StatusMsg("WriteRBuf.Request failed.", channel);
    // Another writer may have taken the last place meanwhile.
    if (Full(r)) {
        if (owned) lock.Release();
        return;
    }
    int w = r.write.load(std::memory_order_relaxed);
    r.text[w] = c;
    r.colour[w] = colour;
    // Stored after text and colour with release order, so a reader that sees the new position also
    // sees the character behind it.
    r.write.store(Next(w), std::memory_order_release);
    r.received.fetch_add(1, std::memory_order_relaxed);
    if (owned) lock.Release();
}

int WriteRBufBytes(int channel, const char* data, int len, uint8_t colour) {
    // Dropped characters count in the result as well, since WriteRBuf does not report them.
    for (int i = 0; i < len; ++i) WriteRBuf(channel, data[i], colour);
    return len;
}

int WriteRBufText(int channel, const char* text, uint8_t colour) {
    int n = 0;
    for (; text[n]; ++n) WriteRBuf(channel, text[n], colour);
    return n;
}

bool ReadRBuf(int channel, char* text, int& length, uint8_t& colour) {
    length = 0;
    text[0] = '\0';
    colour = 0;
    if (!Valid(channel)) return false;
    Ring& r = gRings[channel];
    if (r.read.load(std::memory_order_acquire) == r.write.load(std::memory_order_acquire))
        return false;
    TimedLock& lock = Channels().slot[channel].lock;
    bool owned = lock.Request();
    if (!owned) StatusMsg("ReadRBuf.DosRequestMutexSem failed.", channel);
    int pos = r.read.load(std::memory_order_relaxed);
    int end = r.write.load(std::memory_order_acquire);
    colour = r.colour[pos];
    // The ring was found non-empty, so the first character is taken untested and sets the colour.
    // The run stops at a colour change, at the write position, or at 799 characters, which leaves
    // room for the terminator.
    do {
        text[length++] = r.text[pos];
        pos = Next(pos);
    } while (pos != end && r.colour[pos] == colour && length < kRBufSize - 1);
    text[length] = '\0';
    r.read.store(pos, std::memory_order_release);
    bool more = pos != end;
    if (owned) lock.Release();
    return more;
}

int CheckRBuf(int channel) {
    if (!Valid(channel)) return 0;
    Ring& r = gRings[channel];
    if (r.read.load(std::memory_order_acquire) == r.write.load(std::memory_order_acquire)) return 0;
    TimedLock& lock = Channels().slot[channel].lock;
    bool owned = lock.Request();
    if (!owned) StatusMsg("CheckRBuf.DosRequestMutexSem failed.", channel);
    int w = r.write.load(std::memory_order_acquire);
    int rd = r.read.load(std::memory_order_acquire);
    if (owned) lock.Release();
    // When write has wrapped past the end it is below read: write 5 and read 790 give 5 + 800 -
    // 790 = 15.
    return w >= rd ? w - rd : w + kRBufSize - rd;
}

bool RBufFull(int channel) {
    return Valid(channel) && Full(gRings[channel]);
}

uint32_t RBufReceived(int channel) {
    return Valid(channel) ? gRings[channel].received.load(std::memory_order_relaxed) : 0;
}

// Takes no lock, so no reader or writer may be active meanwhile.
void ResetRBufs() {
    for (Ring& r : gRings) {
        r.write = 0;
        r.read = 0;
        r.received = 0;
        r.overflowing = false;
    }
}

}  // namespace qv
