// V24Thread: the only thread that talks to the TNC. It takes entries from the
// transmit frame queue one at a time: a frame is sent and its answer read by
// the frame receiver; the procedure entries bring the TNC into hostmode,
// check it, resynchronise it, leave hostmode or end the thread.
//
// Procedure steps are posted to the TNC status dialog as WM_SYNC_STEP:
//   1 probing hostmode, 2 sending the start sequence, 3 resynchronising,
//   4 hostmode reached, 6 aborted, 7 waiting (port reopened),
//   8 hostmode reached with extended hostmode.
#pragma once
#include <atomic>
#include <cstdint>

namespace qv {

enum SyncStep : int {
    kStepProbe = 1,
    kStepStartSequence = 2,
    kStepResync = 3,
    kStepHostmode = 4,
    kStepAborted = 6,
    kStepWaiting = 7,
    kStepXHostmode = 8,
};

inline constexpr int kRespHistory = 101;

struct V24Shared {
    std::atomic<int32_t> alive{0};
    // The TNC status dialog is open / asked to close at its next check.
    std::atomic<int32_t> dialogOpen{0};
    std::atomic<int32_t> dialogCloseMark{0};
    // Time between a frame and its answer, hundredths of a second, newest last.
    std::atomic<uint16_t> respTime[kRespHistory] = {};
};
V24Shared& V24State();

// Starts the thread (it is created suspended: nothing runs before this).
void ResumeV24Thread();
bool V24ThreadRunning();
bool OnV24Thread();
// Waits up to ms for the thread to end (after a QkExit entry); true when it did.
bool JoinV24Thread(int ms);

// Leaves hostmode at the end of the program without waiting behind frames
// that a silent TNC never answers: the wait for the current answer and a
// start or resync procedure end, the waiting entries are dropped and JHOST 0
// is written next (HostmodeLeft is set once it is out).
void LeaveHostmodeNow();

// The pieces of the thread, callable directly in tests.
void RunQueueEntry(const struct TxEntry& e);
bool HostmodeProbe();
bool ExtendedProbe();
bool ResyncProbe();

}  // namespace qv
