// The transmit frame queue: every thread that wants something sent puts an
// entry here; only V24Thread takes entries out.
//
// Entry: kind, channel, code (0 data, 1 command), length (1..255 payload
// bytes for a frame, 0 for a procedure entry), payload with a 0 byte behind
// it, answer kind. The wire form of a frame entry is the hostmode frame
// channel, code, length - 1, payload.
//
// A ring of 150 entries: empty when write == read, full when write + 1 ==
// read (mod 150), so 149 can wait. Writers serialise on the queue lock;
// V24Thread reads without it - it only reads the write position and the
// entry at the read position, and only it moves the read position. A writer
// fills its entry completely before it publishes the new write position.
#pragma once
#include <cstdint>
#include <string_view>

namespace qv {

enum QueueKind : uint8_t {
    QkResync = 1,
    QkFrame = 2,
    QkHostmodeOn = 3,
    QkHostmodeOff = 4,
    QkHostmodeCheck = 5,
    QkExit = 6,
};

enum AnswerKind : int16_t {
    AnsLog = 0,
    AnsLink = 1,
    AnsConnect = 2,
    AnsOwnCall = 3,
    AnsGeneralPoll = 5,
    AnsNone = 6,
};

inline constexpr int kTxQueueSize = 150;
inline constexpr int kMaxFramePayload = 255;

struct TxEntry {
    uint8_t kind = 0;
    uint8_t channel = 0;
    uint8_t code = 0;
    uint8_t length = 0;
    uint8_t payload[kMaxFramePayload + 1] = {};  // payload and its 0 byte
    int16_t answerKind = AnsLog;
};

// Queues an entry; false when it was dropped (queue still full after the
// waits, or a frame whose length is not 1..255).
bool WriteFrameBuf(uint8_t kind, int channel, uint8_t code, int length, const uint8_t* payload,
                   int16_t answerKind);
// Drops every waiting entry. Safe while V24Thread takes entries and writers
// queue: it waits only for an entry being copied out, never for a writer.
// Drops what waits; true when a TNC procedure was among it (V24Thread
// never saw it start).
bool ResetTxQueue();
// 150 minus the waiting entries.
int TxQueueFree();
// Whether the newest frame waiting for the channel is this command (nothing
// queued for the channel behind it). Not counting the entry V24Thread has
// taken already.
bool TxQueueNewestIs(int channel, std::string_view command);
bool TxQueueEmpty();

// V24Thread: takes the entry at the read position; false when empty.
bool TakeTxEntry(TxEntry& out);
// V24Thread: waits up to ms for an entry (returns early when one is queued
// or WakeV24Thread was called; ms < 0 waits until then).
void WaitTxEntry(int ms);
// Ends V24Thread's wait without an entry: a reopen or a capture request is
// waiting for it, or the thread is to stop.
void WakeV24Thread();

}  // namespace qv
