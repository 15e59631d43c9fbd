#include "link/V24Thread.h"

#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/MessageIds.h"
#include "core/ResString.h"
#include "core/StatusMsg.h"
#include "link/FrameReceiver.h"
#include "link/LinkHooks.h"
#include "link/TncPort.h"
#include "link/TxQueue.h"

namespace qv {

namespace {

V24Shared gShared;
std::thread gThread;
std::atomic<bool> gRunning{false};
std::atomic<bool> gRunFlag{false};
std::atomic<std::thread::id> gThreadId{};
std::atomic<bool> gLeaveNow{false};

LinkFlags& Flags() {
    return Channels().flags;
}

void Step(int code) {
    Bus().Post({WinRole::TncStatus, 0}, WM_SYNC_STEP, code, 0);
}

// Sleeps in short pieces so that a reopen asked for meanwhile is served.
void V24Sleep(int ms) {
    while (ms > 0) {
        int piece = std::min(ms, 20);
        Clock().SleepMs(piece);
        ms -= piece;
        if (OnV24Thread()) ServiceReopenRequest();
    }
}

uint16_t Hundredths(int64_t ms) {
    int64_t cs = ms / 10;
    return static_cast<uint16_t>(std::clamp<int64_t>(cs, 0, 65535));
}

void AddResponseSample(uint16_t cs) {
    for (int i = 0; i + 1 < kRespHistory; ++i)
        gShared.respTime[i].store(gShared.respTime[i + 1].load(std::memory_order_relaxed),
                                  std::memory_order_relaxed);
    gShared.respTime[kRespHistory - 1].store(cs, std::memory_order_relaxed);
}

// On the socket the answer may still be on its way when the frame is out;
// wait for it (bounded by the retry budget) before dropping it.
void DropAnswer() {
    if (TncIsPipe()) {
        for (int i = 0; i < TncRetryCount() && !gLeaveNow; ++i) {
            if (!TncWaitReadable(TncRetryDelayMs())) continue;
            do {
                FlushTnc();
            } while (TncWaitReadable(5));
            return;
        }
        return;
    }
    FlushTnc();
}

bool Aborted() {
    return Flags().SyncAbort != 0;
}

// Behind a network serial server every answer takes the round trip, up to a
// second and more. Before the first valid answer measured it, the waits
// allow for that much.
constexpr int kUnmeasuredRoundTripMs = 1200;
constexpr int kMaxAllowanceMs = 5000;

int RoundTripMs() {
    const int rt = TncRoundTripMs();
    return rt < 0 ? kUnmeasuredRoundTripMs : rt;
}

// How much longer than on a local line an answer may take.
int AnswerAllowanceMs() {
    return TncIsRemote() ? std::min(2 * RoundTripMs() + 100, kMaxAllowanceMs) : 0;
}

// Drops what the TNC sent before. Remote, bytes may still be on their way:
// wait until the line has been quiet for a round trip (bounded, for a TNC
// that talks on in terminal mode).
void SettleTnc() {
    FlushTnc();
    if (!TncIsRemote()) return;
    const int quiet = std::min(RoundTripMs() + 200, kMaxAllowanceMs);
    const int64_t end = Clock().MonotonicMs() + 4 * kMaxAllowanceMs;
    while (!Aborted() && Clock().MonotonicMs() < end && TncWaitReadable(quiet)) FlushTnc();
}

// The answer to a probe written at sentAt: `want`, where -1 stands for any
// byte. Locally the bytes that are there after waitMs. Remote the answer is
// looked for in what arrives within waitMs plus the round trip: terminal-mode
// echo may come first (it holds no NUL and no raw control byte, so it never
// matches). The round trip is noted when the answer came.
bool ProbeAnswered(const int* want, int len, int64_t sentAt, int waitMs) {
    uint8_t window[8] = {};
    auto matches = [&](int n) {
        if (n < len) return false;
        for (int i = 0; i < len; ++i)
            if (want[i] >= 0 && window[i] != want[i]) return false;
        return true;
    };
    if (!TncIsRemote()) {
        V24Sleep(waitMs);
        return matches(V24Read_N(window, len));
    }
    const int64_t deadline = sentAt + waitMs + AnswerAllowanceMs();
    int have = 0;
    while (!Aborted()) {
        uint8_t b = 0;
        if (V24Read_N(&b, 1) == 1) {
            if (have == len) std::copy(window + 1, window + len, window);
            window[have == len ? len - 1 : have++] = b;
            if (matches(have)) {
                NoteTncRoundTrip(static_cast<int>(Clock().MonotonicMs() - sentAt));
                return true;
            }
            continue;
        }
        const int64_t left = deadline - Clock().MonotonicMs();
        if (left <= 0) break;
        TncWaitReadable(static_cast<int>(std::min<int64_t>(left, 50)));
    }
    return false;
}

void LoseSync(int calls) {
    LinkFlags& f = Flags();
    f.InHostmode = 0;
    f.XHostActive = 0;
    f.HostmodeReady = 0;
    f.HostmodeLost = 1;
    StatusMsg("TNC noSync", calls);
    ReopenSerialOnly();
    if (Cfg().SoundEnabled) TheLinkHooks().beepTncNoSync();
    StatusMsg("TNC noSync", 0);
    Bus().Post({WinRole::Control, 0}, WM_COMMAND, kCmdTncLost, 0);
}

void RunFrame(const TxEntry& e) {
    uint8_t wire[3 + kMaxFramePayload];
    wire[0] = e.channel;
    wire[1] = e.code;
    wire[2] = static_cast<uint8_t>(e.length - 1);
    std::copy(e.payload, e.payload + e.length, wire + 3);
    V24Write(wire, 3 + e.length);
    if (e.answerKind == AnsNone) {
        DropAnswer();
        return;
    }
    const bool timed = Cfg().TncRespTimeWanted != 0;
    int64_t start = timed ? Clock().MonotonicMs() : 0;
    Channels().pendingAnswer[e.channel] = e.answerKind;
    const int retries = TncRetryCount();
    int calls = 0;
    bool got = false;
    bool reopened = false;
    // Remote, the retry budget covers at least the round trip.
    const int64_t allowUntil = Clock().MonotonicMs() + AnswerAllowanceMs();
    while (calls < retries || Clock().MonotonicMs() < allowUntil) {
        ++calls;
        if (ReceiveFrame()) {
            got = true;
            break;
        }
        if (TncPeerGone() || gLeaveNow) break;  // no answer can come, or none is awaited
        // The retry delay, cut short when the answer arrives. A reopen asked
        // for meanwhile is carried out only while nothing arrives; the answer
        // then went with the old connection, which is no loss of sync.
        if (!TncWaitReadable(TncRetryDelayMs()) && ServiceReopenRequest()) {
            reopened = true;
            break;
        }
    }
    if (timed) AddResponseSample(Hundredths(Clock().MonotonicMs() - start));
    if (!got && !reopened && Flags().InHostmode && !Flags().NoSyncSuppressed) LoseSync(calls);
}

void WriteStartSequence() {
    int d = Cfg().TncInitDelay;
    V24WriteChar(0x1B);
    V24Sleep(d);
    V24WriteString("JHOST 1\r");
    V24Sleep(d);
}

// Waits for the TNC status dialog to show itself. Without any dialog (a run
// without windows) the procedure goes on after 2 s instead of waiting for
// ever.
void WaitForDialog() {
    int withoutDialog = 0;
    while (!Flags().StatusDlgReady && !Aborted() && gRunFlag && withoutDialog < 2000) {
        V24Sleep(20);
        withoutDialog = gShared.dialogOpen ? 0 : withoutDialog + 20;
    }
}

// Steps 9 to 13 of a start, check or resync that reached hostmode (or was
// aborted).
void FinishProcedure() {
    LinkFlags& f = Flags();
    bool xhost = false;
    if (Cfg().XHostMode) xhost = ExtendedProbe();
    f.XHostActive = xhost ? 1 : 0;
    StatusMsg("TNC XHOST", xhost ? 1 : 0);
    f.SyncBusy = 0;
    if (Aborted()) {
        Step(kStepAborted);
    } else {
        Step(xhost ? kStepXHostmode : kStepHostmode);
        if (gShared.dialogOpen) {
            gShared.dialogCloseMark = 1;
        } else {
            Bus().Post({WinRole::Control, 0}, WM_COMMAND, kCmdHostmodeReached, 0);
        }
    }
    f.HostmodeReady = f.InHostmode.load();
}

bool Probe() {
    bool ok = HostmodeProbe();
    if (ok) {
        Flags().InHostmode = 1;
        Flags().HostmodeLost = 0;
    }
    return ok;
}

void HostmodeStart(bool fullStart) {
    LinkFlags& f = Flags();
    const int d = Cfg().TncInitDelay;
    if (fullStart) {
        f.SyncBusy = 1;
        f.SyncAbort = 0;
        f.InHostmode = 0;
        f.HostmodeReady = 0;
        WaitForDialog();
        Step(kStepWaiting);
        if (!TncIsPipe()) {
            ReopenSerialOnly();
            V24Sleep(d);
        }
        const int mode = Cfg().TncInitMode;
        if (mode & 1) {
            for (int i = 0; i < 10; ++i) V24WriteChar(0x08);
            V24Sleep(d);
        }
        if (mode & 2) {
            V24WriteChar(0x0D);
            V24Sleep(d);
        }
        Step(kStepStartSequence);
        WriteStartSequence();
    } else {
        // An abort left over from an earlier cancelled procedure must not end
        // a check before it began; a Cancel during the check still ends it.
        f.SyncAbort = 0;
    }
    Step(kStepProbe);
    bool ok = Probe();
    if (!ok && !Aborted()) {
        Step(kStepStartSequence);
        WriteStartSequence();
        ok = Probe();
    }
    while (!ok && !Aborted() && gRunFlag) {
        Step(kStepProbe);
        ok = Probe();
        if (ok) break;
        Step(kStepStartSequence);
        static const uint8_t kClear[] = {0x08, 0x1B, 0x0D};
        V24Write(kClear, 3);
        V24WriteChar(0x1B);
        V24WriteString("JHOST 1\r");
        ok = Probe();
        if (ok || Aborted()) break;
        Step(kStepResync);
        ResyncProbe();
        ok = Probe();
        if (ok || Aborted()) break;
        Step(kStepWaiting);
        V24Sleep(2 * d);
        ReopenSerialOnly();
        V24Sleep(d);
    }
    FinishProcedure();
}

void Resync() {
    LinkFlags& f = Flags();
    const int d = Cfg().TncInitDelay;
    f.SyncBusy = 1;
    f.SyncAbort = 0;
    f.HostmodeReady = 0;
    f.InHostmode = 0;
    WaitForDialog();
    int passes = 0;
    while (passes < 6 && !f.InHostmode && !Aborted()) {
        ++passes;
        Step(kStepResync);
        ResyncProbe();
        Step(kStepProbe);
        if (Probe()) break;
        Step(kStepWaiting);
        V24Sleep(d);
        ReopenSerialOnly();
        V24Sleep(d);
        Probe();
    }
    if (!f.InHostmode) {
        StatusMsg("Resync failed", passes);
        f.SyncBusy = 0;
        Bus().Post({WinRole::Control, 0}, WM_COMMAND, kCmdResyncFailed, 0);
        if (Aborted()) Step(kStepAborted);
        return;
    }
    FinishProcedure();
}

void HostmodeOff() {
    LinkFlags& f = Flags();
    f.InHostmode = 0;
    f.HostmodeReady = 0;
    f.HostmodeLost = 0;
    static const uint8_t kOff[] = {0x00, 0x01, 0x06, 'J', 'H', 'O', 'S', 'T', ' ', '0'};
    V24Write(kOff, sizeof kOff);
    f.HostmodeLeft = 1;
}

// V24PrioClass / V24PrioDelta name an OS/2 priority class (1 idle, 2 regular,
// 3 time-critical, 4 foreground server) and a delta. Here they become the
// thread's nice value: time-critical and server raise it by up to 10 steps
// (as far as the system allows an unprivileged process), idle lowers it.
void ApplyPriority() {
    const Settings& c = Cfg();
    int delta = std::clamp(c.V24PrioDelta, -31, 31);
    int nice = 0;
    if (c.V24PrioClass >= 3) nice = -std::clamp(delta / 3, 1, 10);
    if (c.V24PrioClass == 1) nice = 10;
    if (nice == 0) return;
    pid_t tid = static_cast<pid_t>(::syscall(SYS_gettid));
    if (::setpriority(PRIO_PROCESS, static_cast<id_t>(tid), nice) != 0)
        StatusMsg("V24Thread priority", nice);
}

// JHOST 0 asked for by LeaveHostmodeNow, ahead of everything that waits.
void LeaveIfAsked() {
    if (!gLeaveNow.exchange(false)) return;
    ResetTxQueue();
    if (!Flags().HostmodeLeft) HostmodeOff();  // a queued JHOST 0 may just have gone
}

void ThreadBody() {
    gThreadId = std::this_thread::get_id();
    ::pthread_setname_np(::pthread_self(), "V24Thread");  // for top and /proc
    ApplyPriority();
    gShared.alive = 1;
    Channels().flags.V24Alive = 1;
    gRunFlag = true;
    TxEntry e;
    while (gRunFlag) {
        LeaveIfAsked();
        while (!TakeTxEntry(e)) {
            if (!gRunFlag) break;
            // Nothing is due on this thread without an entry: it sleeps until
            // one is queued or a request wakes it.
            WaitTxEntry(-1);
            ServiceReopenRequest();
            TheLinkHooks().serviceRequests();
            LeaveIfAsked();
        }
        if (!gRunFlag) break;
        TheLinkHooks().serviceRequests();
        RunQueueEntry(e);
    }
    TheLinkHooks().serviceRequests();
    gShared.alive = 0;
    Channels().flags.V24Alive = 0;
    StatusMsg("V24Thread exit", 0);
}

}  // namespace

V24Shared& V24State() {
    return gShared;
}

void LeaveHostmodeNow() {
    Flags().NoSyncSuppressed = 1;
    Flags().HostmodeLeft = 0;
    Flags().SyncAbort = 1;
    gLeaveNow = true;
    WakeV24Thread();
}

void RunQueueEntry(const TxEntry& e) {
    switch (e.kind) {
        case QkResync:
            Resync();
            break;
        case QkFrame:
            RunFrame(e);
            break;
        case QkHostmodeOn:
            HostmodeStart(true);
            break;
        case QkHostmodeOff:
            HostmodeOff();
            break;
        case QkHostmodeCheck:
            HostmodeStart(false);
            break;
        case QkExit:
            gRunFlag = false;
            break;
        default:
            break;
    }
}

bool HostmodeProbe() {
    SettleTnc();
    SetTimeouts(100, 20);
    V24Sleep(100);
    static const uint8_t kProbe[] = {0x00, 0x01, 0x04, 'j', 'h', 'o', 's', 't'};
    static const int kAnswer[] = {-1, 1, '1', 0};
    const int64_t sent = Clock().MonotonicMs();
    V24Write(kProbe, sizeof kProbe);
    const bool ok = ProbeAnswered(kAnswer, 4, sent, 200);
    RestoreTimeouts();
    return ok;
}

bool ExtendedProbe() {
    SettleTnc();
    SetTimeouts(100, 20);
    V24Sleep(100);
    static const uint8_t kPoll[] = {0xFF, 0x01, 0x00, 'g'};
    static const int kAnswer[] = {0xFF, 1};
    const int64_t sent = Clock().MonotonicMs();
    V24Write(kPoll, sizeof kPoll);
    const bool ok = ProbeAnswered(kAnswer, 2, sent, 100);
    SettleTnc();
    RestoreTimeouts();
    return ok;
}

bool ResyncProbe() {
    ReopenSerialOnly();
    SetTimeouts(100, 2);
    bool ok = false;
    auto zeroArrived = [] {
        uint8_t b = 0;
        while (V24Read1(b) > 0)
            if (b == 0) return true;
        return false;
    };
    for (int i = 0; i < 256 && !ok && !Aborted() && !TncPeerGone(); ++i) {
        V24WriteChar(0x01);
        V24Sleep(5);
        ok = zeroArrived();
    }
    // Remote, the answer to the last bytes is still on its way.
    const int64_t end = Clock().MonotonicMs() + AnswerAllowanceMs();
    while (!ok && !Aborted() && Clock().MonotonicMs() < end)
        ok = TncWaitReadable(50) && zeroArrived();
    RestoreTimeouts();
    return ok;
}

// A process that ends without the shutdown sequence (the display went away
// under the windows) stops the thread first; a thread that will not stop is
// left to the end of the process instead of aborting it.
static void StopV24ThreadAtExit() {
    if (!gThread.joinable()) return;
    gRunFlag = false;
    Flags().SyncAbort = 1;
    WakeV24Thread();
    if (!JoinV24Thread(1000)) std::_Exit(1);
}

void ResumeV24Thread() {
    static std::once_flag atExit;
    std::call_once(atExit, [] { std::atexit(StopV24ThreadAtExit); });
    bool expected = false;
    if (!gRunning.compare_exchange_strong(expected, true)) return;
    if (gThread.joinable()) gThread.join();
    gRunFlag = true;
    gThread = std::thread([] {
        ThreadBody();
        gRunning = false;
    });
}

bool V24ThreadRunning() {
    return gRunning;
}

bool OnV24Thread() {
    return gRunning && std::this_thread::get_id() == gThreadId;
}

bool JoinV24Thread(int ms) {
    int64_t deadline = SystemClock().MonotonicMs() + ms;
    while (gRunning && SystemClock().MonotonicMs() < deadline) SystemClock().SleepMs(5);
    if (gRunning) return false;
    if (gThread.joinable()) gThread.join();
    return true;
}

}  // namespace qv
