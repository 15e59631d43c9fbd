// The 25 ms main timer and the one-second timer of the control window: the
// order of the jobs of one tick and the counters that pace them. The jobs
// themselves belong to the link, the tracking, the services and the
// windows; they are reached through IMainTimerJobs so that a tick can be
// run and measured without a window.
#pragma once
#include <array>
#include <cstdint>

#include "core/ChannelTable.h"

namespace qv {

class IMainTimerJobs {
  public:
    virtual ~IMainTimerJobs() = default;
    // First in every tick: what V24Thread learned from the TNC since the last
    // one (status texts, query replies, answers), applied in arrival order.
    virtual void ApplyLinkEvents() {}
    // Polling cycle of the link: allowed test and the general poll count.
    virtual bool PollingAllowed() = 0;
    virtual void GeneralPollStep(bool allowed) = 0;
    // The per-channel poll step: WM_READ_RBUF and "g" when due.
    virtual void PollChannel(int channel, bool mayPoll) = 0;
    virtual bool RingFull(int channel) = 0;
    // General-poll marks (extended hostmode); true when a marked channel was served.
    virtual bool ServeGeneralPollMark(int channel, bool mayPoll) = 0;
    virtual void GeneralPollRetime(bool markedServed) = 0;
    // Connection tracking: pending change of the channel, the passive-connect
    // countdown, and the status-change processing (every CtrlTimer + 1 ticks).
    virtual void PendingChange(int channel) = 0;
    virtual void PassiveConnectCountdown(int channel) = 0;
    // False ends this visit; the channels behind wait for the next one.
    virtual bool StatusChange(int channel) = 0;
    // The link-status query "l".
    virtual void SendLinkQuery(int channel) = 0;
    // Windows.
    virtual void AutoCloseWindow(int channel, bool resetButtonColour) = 0;
    virtual void InvalidateMonitor() = 0;
    virtual void PeriodicRefresh() = 0;  // tool bar, title, pipes, editor WM_USER+5
    // The fly-over help's countdown ran out: the control window's normal title.
    virtual void RestoreTitle() {}
    // The auto-QRG detector: the ports' node names from the heard list.
    virtual void DetectPortNodes() {}
    // Every 41st tick with DisplayRxTxStatus: the transfer progress texts.
    virtual void ProgressTexts() {}
    // The throughput graphs: sampling and their redraws.
    virtual void Graphs() {}
    // Send pump of running sends.
    virtual void PaceSend(int channel) = 0;
    // What the remote command server left for the main thread (sends,
    // uploads) and the copy of the channel texts it reads.
    virtual void RemoteJobs() {}

    // For a timer that sleeps through ticks in which nothing is due. Ticks
    // from now (1 = the next) until a job's own step may act: the channel's
    // (poll, passive-connect countdown, general-poll mark) and the others'
    // (link events, general poll, graphs, remote jobs). The defaults make
    // every tick due, so a job set that keeps no count is ticked every 25 ms.
    virtual int TicksUntilChannelDue(int /*channel*/, bool /*mayPoll*/) { return 1; }
    virtual int TicksUntilJobsDue(bool /*allowed*/) { return 1; }
    // The jobs' own counts over ticks in which none of them acted.
    virtual void SkipTicks(int /*ticks*/, bool /*allowed*/) {}
    // Whether the heard list waits to be repainted.
    virtual bool HeardChanged() { return true; }
    // Whether ProgressTexts has a text to build or to clear (a transfer runs
    // or its text still shows).
    virtual bool ProgressShown() { return true; }
};

struct MainTimerConfig {
    int esclTime = 50;        // ESCLTime
    int esclTimeStdBy = 150;  // ESCLTimeStdBy
    int mhdTimer = 20;        // MhdTimer
    int ctrlTimer = 30;       // CtrlTimer
    bool autoCloseCRes = true;
    bool displayRxTxStatus = true;            // DisplayRxTxStatus
    bool aqdActive = false;                   // AQDactive
    int aqdTimer = 200;                       // AQDtimer
    std::array<bool, kMaxSlots> autoClose{};  // by channel
};

class MainTimer {
  public:
    void Tick(IMainTimerJobs& jobs, const MainTimerConfig& cfg);
    // Ticks from now (1 = the next) until the first one that does
    // something; the ticks before it only count.
    int TicksUntilDue(IMainTimerJobs& jobs, const MainTimerConfig& cfg);
    // Counts ticks in which nothing is due (fewer than TicksUntilDue) in one
    // step: every counter ends where that many ticks would have left it.
    void Skip(IMainTimerJobs& jobs, const MainTimerConfig& cfg, int ticks);
    // After a disconnect: the window closes after the given ticks.
    void ArmAutoClose(int channel, int ticks);
    int AutoCloseCountdown(int channel) const { return autoClose_[channel]; }
    // A help or status text in the control window's title: the normal title
    // comes back after the given ticks.
    void ArmFlyOver(int ticks) { flyOver_ = ticks > 0 ? ticks : 1; }
    int FlyOverCountdown() const { return flyOver_; }
    uint64_t Ticks() const { return ticks_; }

  private:
    uint64_t ticks_ = 0;
    int mhdCounter_ = 0;
    int progressCounter_ = 0;
    int ctrlCounter_ = 0;
    int aqdCounter_ = 0;
    int flyOver_ = 0;
    std::array<int32_t, kMaxSlots> autoClose_{};
};

// The program's main timer state.
MainTimer& TheMainTimer();

inline constexpr int kTickMs = 25;

// Runs the main timer from a monotonic clock and sleeps through the ticks in
// which nothing is due: the jobs run at the same ticks, in the same order, as
// with a tick every 25 ms. The caller sleeps for what Rearm returns, calls
// CatchUp before anything the main thread handles (a key, a message, a wake
// from another thread) and Rearm after it.
class MainTimerPacer {
  public:
    void Start(int64_t nowMs);
    // Before anything changes what is due (the main thread woke up): the
    // quiet ticks whose time has passed are counted.
    void CatchUp(int64_t nowMs, MainTimer& timer, IMainTimerJobs& jobs, const MainTimerConfig& cfg);
    // After it (the main thread is about to wait): CatchUp, and the next due
    // tick is planned; ms from now until it.
    int Rearm(int64_t nowMs, MainTimer& timer, IMainTimerJobs& jobs, const MainTimerConfig& cfg);
    // The planned tick has come: the quiet ticks before it and the tick
    // itself; Rearm plans the next. A tick that waits inside (a message box)
    // lets the next ones run meanwhile, as a 25 ms timer would.
    void Fire(int64_t nowMs, MainTimer& timer, IMainTimerJobs& jobs, const MainTimerConfig& cfg);
    // Whether CatchUp has ticks to count (cheap: the clock only).
    bool Behind(int64_t nowMs) const {
        return planned_ - 1 > skipped_ && (nowMs - base_) / kTickMs > skipped_;
    }

  private:
    int Plan(int64_t nowMs, MainTimer& timer, IMainTimerJobs& jobs, const MainTimerConfig& cfg);
    int64_t base_ = 0;  // when the last tick ran
    int skipped_ = 0;   // quiet ticks counted since
    int planned_ = 1;   // ticks from base_ to the next tick that runs
};

// --- one-second timer ---
// Paces the one-second timer beside the sleeping main timer so that the two
// share a wake: the second runs at a wake within kSlackMs of its time (as a
// coarse timer may), else it wakes the thread on its own; while it wakes
// alone each second comes up to kSlackMs later, towards the ticks. It keeps
// its cadence of 1000 ms.
class SecondPacer {
  public:
    static constexpr int64_t kPeriodMs = 1000;
    static constexpr int64_t kSlackMs = 25;  // a tick; each second within 5 % of 1000 ms
    void Start(int64_t nowMs) { due_ = nowMs + kPeriodMs; }
    // When the thread is to wake, with the main timer's tick planned at tickAt.
    int64_t WakeAt(int64_t tickAt) const { return tickAt <= due_ + kSlackMs ? tickAt : due_; }
    // At a wake (tickAt: the next planned tick): whether the second is to run
    // now; it then counts on to the next one.
    bool Take(int64_t nowMs, int64_t tickAt);
    int64_t Due() const { return due_; }

  private:
    int64_t due_ = kPeriodMs;
};

struct PointerPos {
    int x = 0, y = 0;
};
struct OneSecondIn {
    int topMode = 1;  // CtrlWndTopMode
    bool dataArrived = false;
    bool ctxAutoChange = false;
    int ctxWakeUpDelta = 10;
    int ctxTimeOut = 300;  // seconds
    PointerPos pointer;
    bool keyActivity = false;  // a key typed in a session window since the last second
};
struct OneSecondOut {
    bool raiseControl = false;
    bool clearDataArrived = false;
    bool redraw = false;
};
class AwayDetector {
  public:
    // ctxActive in/out: 0 off, 1 present, 2 away.
    OneSecondOut Tick(const OneSecondIn& in, int& ctxActive);
    void Reload(int seconds) { countdown_ = seconds; }
    // At start-up: with CtxAutoChange the countdown runs from CtxTimeOut
    // while the operator is present.
    void Start(int ctxActive, bool ctxAutoChange, int ctxTimeOut) {
        countdown_ = ctxAutoChange && ctxActive == 1 ? ctxTimeOut : 0;
    }
    int Countdown() const { return countdown_; }

  private:
    PointerPos last_;
    bool havePos_ = false;
    int countdown_ = 0;
};

}  // namespace qv
