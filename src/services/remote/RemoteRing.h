// The remote command ring: "//" lines of the link channels, written by the
// line inspector on V24Thread and taken by RemoteThread.
//
// 50 entries of channel and line (at most 132 characters); empty when both
// indices are equal, full when the write index is one behind the read index,
// so 49 lines fit. Writers and the reader serialise on the remote-buffer
// lock, which each holds only for one copy. A full ring drops the line at
// once with a status message: V24Thread never waits for the reader.
#pragma once
#include <string>
#include <string_view>

namespace qv {

inline constexpr int kRemoteRingSize = 50;
inline constexpr size_t kRemoteLineMax = 132;

// 1 stored, 0 dropped (ring full or lock not had).
int WriteRemoteBuf(int channel, std::string_view line);
// Empties the text of every entry of the channel; the entries stay and are
// later taken as empty lines.
void ClrRemoteBuf(int channel);
// The oldest entry, taken out; false when the ring is empty.
bool TakeRemoteLine(int& channel, std::string& line);
// Waits up to ms (-1: without a limit) for a line to arrive or for
// WakeRemoteReader; returns at once when one waits.
void WaitForRemoteLine(int ms);
// Ends the reader's wait (it is to stop); a wait that starts later returns at once.
void WakeRemoteReader();
// Lines waiting (tests, the dialogs).
int RemoteLinesWaiting();
void ResetRemoteRing();

}  // namespace qv
