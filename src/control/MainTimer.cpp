#include "control/MainTimer.h"

#include <algorithm>
#include <cstdlib>

#include "link/PollCycle.h"

namespace qv {

void MainTimer::Tick(IMainTimerJobs& jobs, const MainTimerConfig& cfg) {
    ++ticks_;
    jobs.ApplyLinkEvents();
    ChannelTable& t = Channels();
    // 1. polling allowed and the general poll
    const bool allowed = jobs.PollingAllowed();
    jobs.GeneralPollStep(allowed);
    const bool xhost = t.flags.XHostActive.load(std::memory_order_relaxed) != 0;
    bool markedServed = false;
    // 2. per channel
    for (int ch = 0; ch < t.slotCount; ++ch) {
        ChannelSlot& s = t.slot[ch];
        const bool mayPoll = allowed && !jobs.RingFull(ch);
        jobs.PendingChange(ch);
        jobs.PollChannel(ch, mayPoll);
        jobs.PassiveConnectCountdown(ch);
        if (xhost && jobs.ServeGeneralPollMark(ch, mayPoll)) markedServed = true;
        if (ch >= 1 && mayPoll) {
            const int interval = s.activity.load(std::memory_order_relaxed) == kStandby
                                     ? cfg.esclTimeStdBy
                                     : cfg.esclTime;
            int before = s.linkQueryCounter.fetch_add(1, std::memory_order_relaxed);
            if (before > interval) {
                s.linkQueryCounter = 0;
                jobs.SendLinkQuery(ch);
            }
        }
        int sb = s.standbyCountdown.load(std::memory_order_relaxed);
        if (sb > 0) {
            s.standbyCountdown = sb - 1;
        } else {
            s.activity = kStandby;
        }
        if (autoClose_[ch] > 0 && --autoClose_[ch] == 0 && cfg.autoClose[ch])
            jobs.AutoCloseWindow(ch, cfg.autoCloseCRes);
    }
    // 3. general-poll re-timing
    if (xhost) jobs.GeneralPollRetime(markedServed);
    // 4. transfer progress
    if (++progressCounter_ >= 41) {
        progressCounter_ = 0;
        if (cfg.displayRxTxStatus) jobs.ProgressTexts();
    }
    // 5. and 6. graph samples and redraws
    jobs.Graphs();
    // 7. heard list
    if (++mhdCounter_ > cfg.mhdTimer) {
        mhdCounter_ = 0;
        jobs.InvalidateMonitor();
    }
    // 8. fly-over help in the title
    if (flyOver_ > 0 && --flyOver_ == 0) jobs.RestoreTitle();
    // 9. auto-QRG detector
    if (cfg.aqdActive && ++aqdCounter_ > cfg.aqdTimer) {
        aqdCounter_ = 0;
        jobs.DetectPortNodes();
    }
    // 10. periodic refresh and status changes
    if (++ctrlCounter_ > cfg.ctrlTimer) {
        ctrlCounter_ = 0;
        jobs.PeriodicRefresh();
        for (int ch = 0; ch < t.slotCount; ++ch)
            if (t.slot[ch].statusChanged.load(std::memory_order_relaxed) != 0 &&
                !jobs.StatusChange(ch))
                break;
    }
    // 11. send pump
    for (int ch = 1; ch < t.slotCount; ++ch)
        if (t.slot[ch].sendMode.load(std::memory_order_relaxed) != 0) jobs.PaceSend(ch);
    jobs.RemoteJobs();
}

namespace {

// A counter raised every tick and reset once it exceeds `limit`, after `ticks` ticks.
int Cycled(int counter, int limit, int ticks) {
    const int period = std::max(limit, 0) + 1;
    if (ticks > 0 && counter >= period) {
        counter = 0;
        --ticks;
    }
    return static_cast<int>((static_cast<int64_t>(counter) + ticks) % period);
}

// Ticks until a counter raised every tick exceeds `limit` (1 = the next).
int UntilAbove(int counter, int limit) {
    return std::max(1, limit - counter + 1);
}

}  // namespace

int MainTimer::TicksUntilDue(IMainTimerJobs& jobs, const MainTimerConfig& cfg) {
    const ChannelTable& t = Channels();
    const bool allowed = jobs.PollingAllowed();
    // Polling can resume on V24Thread's side (hostmode reached, the queue
    // emptied) without the main thread seeing when: the query counts would
    // be wrong for ticks counted after it, so only allowed polling sleeps.
    if (!allowed) return 1;
    int due = jobs.TicksUntilJobsDue(allowed);
    for (int ch = 0; ch < t.slotCount && due > 1; ++ch) {
        const ChannelSlot& s = t.slot[ch];
        const bool mayPoll = allowed && !jobs.RingFull(ch);
        due = std::min(due, jobs.TicksUntilChannelDue(ch, mayPoll));
        const bool standby = s.activity.load(std::memory_order_relaxed) == kStandby;
        if (ch >= 1 && mayPoll) {
            // The query goes when the count before raising exceeds the interval.
            const int interval = standby ? cfg.esclTimeStdBy : cfg.esclTime;
            due = std::min(
                due, UntilAbove(s.linkQueryCounter.load(std::memory_order_relaxed) - 1, interval));
        }
        // At 0 the class becomes standby, the tick after the countdown ran out.
        if (!standby)
            due =
                std::min(due, std::max(0, s.standbyCountdown.load(std::memory_order_relaxed)) + 1);
        if (autoClose_[ch] > 0) due = std::min(due, autoClose_[ch]);
        if (ch >= 1 && s.sendMode.load(std::memory_order_relaxed) != 0) due = 1;
    }
    if (cfg.displayRxTxStatus && jobs.ProgressShown())
        due = std::min(due, UntilAbove(progressCounter_, 40));
    if (jobs.HeardChanged()) due = std::min(due, UntilAbove(mhdCounter_, cfg.mhdTimer));
    if (flyOver_ > 0) due = std::min(due, flyOver_);
    if (cfg.aqdActive) due = std::min(due, UntilAbove(aqdCounter_, cfg.aqdTimer));
    due = std::min(due, UntilAbove(ctrlCounter_, cfg.ctrlTimer));
    return std::max(due, 1);
}

void MainTimer::Skip(IMainTimerJobs& jobs, const MainTimerConfig& cfg, int ticks) {
    if (ticks <= 0) return;
    ticks_ += static_cast<uint64_t>(ticks);
    ChannelTable& t = Channels();
    // Quiet ticks are only planned while polling is allowed (TicksUntilDue);
    // a loss that came since is counted from the next tick on.
    const bool allowed = true;
    for (int ch = 0; ch < t.slotCount; ++ch) {
        ChannelSlot& s = t.slot[ch];
        if (ch >= 1 && !jobs.RingFull(ch))
            s.linkQueryCounter.fetch_add(ticks, std::memory_order_relaxed);
        const int sb = s.standbyCountdown.load(std::memory_order_relaxed);
        if (sb > 0) s.standbyCountdown = std::max(0, sb - ticks);
        if (autoClose_[ch] > 0) autoClose_[ch] = std::max(0, autoClose_[ch] - ticks);
    }
    progressCounter_ = Cycled(progressCounter_, 40, ticks);
    mhdCounter_ = Cycled(mhdCounter_, cfg.mhdTimer, ticks);
    if (flyOver_ > 0) flyOver_ = std::max(0, flyOver_ - ticks);
    if (cfg.aqdActive) aqdCounter_ = Cycled(aqdCounter_, cfg.aqdTimer, ticks);
    ctrlCounter_ = Cycled(ctrlCounter_, cfg.ctrlTimer, ticks);
    jobs.SkipTicks(ticks, allowed);
}

void MainTimerPacer::Start(int64_t nowMs) {
    base_ = nowMs;
    skipped_ = 0;
    planned_ = 1;
}

int MainTimerPacer::Plan(int64_t nowMs, MainTimer& timer, IMainTimerJobs& jobs,
                         const MainTimerConfig& cfg) {
    planned_ = skipped_ + timer.TicksUntilDue(jobs, cfg);
    return static_cast<int>(std::max<int64_t>(0, base_ + int64_t{planned_} * kTickMs - nowMs));
}

void MainTimerPacer::CatchUp(int64_t nowMs, MainTimer& timer, IMainTimerJobs& jobs,
                             const MainTimerConfig& cfg) {
    // Ticks whose time has passed were quiet; the planned one is Fire's.
    const int64_t passed = std::max<int64_t>(0, (nowMs - base_) / kTickMs);
    const int counted = static_cast<int>(std::min<int64_t>(passed, planned_ - 1));
    if (counted > skipped_) {
        timer.Skip(jobs, cfg, counted - skipped_);
        skipped_ = counted;
    }
}

int MainTimerPacer::Rearm(int64_t nowMs, MainTimer& timer, IMainTimerJobs& jobs,
                          const MainTimerConfig& cfg) {
    CatchUp(nowMs, timer, jobs, cfg);
    return Plan(nowMs, timer, jobs, cfg);
}

void MainTimerPacer::Fire(int64_t nowMs, MainTimer& timer, IMainTimerJobs& jobs,
                          const MainTimerConfig& cfg) {
    timer.Skip(jobs, cfg, planned_ - 1 - skipped_);
    // The next ticks keep the 25 ms pace from the planned time; a tick that
    // came late starts the pace again, as a late timer does.
    const int64_t scheduled = base_ + int64_t{planned_} * kTickMs;
    base_ = nowMs - scheduled < kTickMs ? scheduled : nowMs;
    skipped_ = 0;
    planned_ = 1;
    timer.Tick(jobs, cfg);
}

void MainTimer::ArmAutoClose(int channel, int ticks) {
    if (channel >= 0 && channel < kMaxSlots) autoClose_[channel] = ticks;
}

MainTimer& TheMainTimer() {
    static MainTimer t;
    return t;
}

bool SecondPacer::Take(int64_t nowMs, int64_t tickAt) {
    if (nowMs < due_ - kSlackMs) return false;
    // Alone now (the next tick is beyond the slack): the next second moves
    // towards where the ticks fall.
    const bool alone = tickAt > nowMs + kSlackMs;
    due_ += kPeriodMs + (alone ? std::min(tickAt - nowMs, kSlackMs) : 0);
    // A main thread that was held up for seconds starts the cadence anew.
    if (due_ <= nowMs) due_ = nowMs + kPeriodMs;
    return true;
}

OneSecondOut AwayDetector::Tick(const OneSecondIn& in, int& ctxActive) {
    OneSecondOut out;
    if (in.topMode == 2) out.raiseControl = true;
    if (in.topMode == 1 && in.dataArrived) {
        out.raiseControl = true;
        out.clearDataArrived = true;
    }
    if (!in.ctxAutoChange) return out;
    if (havePos_ && (in.pointer.x != last_.x || in.pointer.y != last_.y) &&
        (std::abs(in.pointer.x - last_.x) > in.ctxWakeUpDelta ||
         std::abs(in.pointer.y - last_.y) > in.ctxWakeUpDelta)) {
        countdown_ = in.ctxTimeOut;
        if (ctxActive == 2) {
            ctxActive = 1;
            out.redraw = true;
        }
    }
    // Typing counts as presence as well (the switch from away is the typing's own).
    if (in.keyActivity) countdown_ = in.ctxTimeOut;
    last_ = in.pointer;
    havePos_ = true;
    if (ctxActive == 1 && countdown_ > 0 && --countdown_ == 0) {
        ctxActive = 2;
        out.redraw = true;
    }
    return out;
}

}  // namespace qv
