// The send state of every link channel. The send mode itself lives in the
// channel table (ChannelSlot::sendMode) because the windows and the quit
// sequence read it.
//
// Threads: the main thread starts, paces and stops sends and is the only
// writer of everything here, except the three atomics: abortRequest (any
// thread may ask), answer (the line inspector on V24Thread reports the
// station's answer to an AutoBin header; the pump acts on it) and sendList.
#pragma once
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>

#include "services/send/LineEnds.h"

namespace qv {

enum SendMode : uint8_t {
    kSendNone = 0,
    kSendText = 1,
    kSendText2 = 2,  // paced and stopped like 1
    kSendGoText = 3,
    kSendBinary = 4,
    kSendBinaryWait = 5,
};

// The station's answer to an AutoBin header, as the line inspector saw it.
enum SendAnswer : int32_t { kAnswerNone = 0, kAnswerOk, kAnswerNo, kAnswerAbort };

inline constexpr int kStartInterval = 10;  // ticks before the first chunk

struct SendState {
    std::FILE* file = nullptr;
    std::string path;
    int64_t total = 0;
    int64_t sent = 0;
    int64_t startMs = 0;
    int32_t paceInterval = kStartInterval;
    int32_t paceCounter = 0;
    bool expand = false;
    bool disconnectAfter = false;
    bool quiet = false;
    bool aborted = false;  // the last stop came from an abort request
    std::atomic<bool> abortRequest{false};
    std::atomic<bool> sendList{false};
    std::atomic<int32_t> answer{kAnswerNone};
    std::string goTextTitle;
    std::string binaryPath;  // announced file, sent after "#OK#"
    int barDrawn = 0;        // characters of the progress bar in the window
    LineEnds lineEnds;
};

SendState& SendOf(int channel);  // channel 1..10; anything else: a spare slot

// A send of any kind runs (or waits for its answer) on the channel.
bool SendRunning(int channel);
// Asks the running send of the channel to stop at its next step.
void RequestSendAbort(int channel);
// The quit sequence: every channel's abort request.
void RequestAllSendsAbort();
bool AnySendRunning();

// Closes every file and clears every state (start-up, tests).
void ResetSendStates();

// The one chunk-preparing mark of all channels.
std::atomic<bool>& ChunkBusy();

}  // namespace qv
