// The sending half of an AutoBin transfer: the header goes out, the send
// waits (mode 5) for the station's "#OK#", "#NO#..." or "#ABORT#", then the
// file's bytes go out unchanged in frames of PacLen (mode 4), paced by the
// pump. The answer is seen by the line inspector on V24Thread, which only
// records it (OnBinarySendAnswer); the pump acts on it on the main thread.
#pragma once
#include <string>
#include <string_view>

#include "services/send/SendState.h"

namespace qv {

// The line inspector: a complete received line of a link channel. True when
// it was the answer to a waiting or running binary send (it is recorded).
// Any thread.
bool OnBinarySendAnswer(int channel, std::string_view line);

// Main thread: the header for the file (AutoBinFATname) and the wait for the
// answer. leadingCr: a "\r" first (not echoed), as the send dialog does with
// AutoBinSendCR. False, with nothing sent, when the file cannot be read.
bool AnnounceBinarySend(int channel, const std::string& path, bool leadingCr);

// After "#OK#": opens the file and starts the byte send; false (mode 0)
// when it cannot be opened.
bool StartBinarySend(int channel, const std::string& path);

// One frame of the file; 1 while more is to be sent, 0 when the send ended.
int SendBinaryChunk(int channel);

// The user's abort while the send waits for its answer: "\r#ABORT#\r" (a
// station that accepted meanwhile stops waiting for bytes), mode 0. Returns 0.
int EndBinaryWait(int channel);

// Pump: acts on a recorded answer and says which it was.
SendAnswer TakeBinaryAnswer(int channel);

}  // namespace qv
