// Receive rings: per channel 800 characters with a colour index each, filled
// by V24Thread (and by anyone who echoes text into a channel's window) and
// drained by the channel's window on WM_READ_RBUF.
//
// Empty when read == write; full when write + 1 == read (mod 800), so 799
// characters fit. Both positions change only under the channel lock
// (ChannelSlot::lock); the full and empty tests read them without it.
//
// Colours: 0 received, 1 sent or echoed, 2 link status, 4 notes and monitor
// headers, 5 read-message mark, 6 keep the line's colour.
#pragma once
#include <cstdint>

#include "core/ColourIndex.h"

namespace qv {

inline constexpr int kRBufSize = 800;

// Appends one character. A full ring is offered to its window (WM_READ_RBUF
// posted) up to ten times 200 ms; a character that still finds it full is
// dropped with "WriteRBuf: Ringbuffer full.". Until the reader has made room
// again, further characters for the full ring are dropped without waiting,
// so that one stalled window costs V24Thread 2 s, not 2 s per character.
void WriteRBuf(int channel, char c, uint8_t colour);
// WriteRBuf for every character of a 0-terminated text; count written.
int WriteRBufText(int channel, const char* text, uint8_t colour);
int WriteRBufBytes(int channel, const char* data, int len, uint8_t colour);

// Takes the longest run of one colour from the read position. text must hold
// kRBufSize bytes; it is 0-terminated, length says how many. Result: more
// characters remain behind the run. An empty ring gives "" and false.
bool ReadRBuf(int channel, char* text, int& length, uint8_t& colour);
// Characters in the ring.
int CheckRBuf(int channel);
// The full test, without the lock.
bool RBufFull(int channel);
// Characters ever written into the ring (throughput display).
uint32_t RBufReceived(int channel);
// Empties every ring (start-up, tests).
void ResetRBufs();

}  // namespace qv
