#include "control/MainTimer.h"

#include <cstdlib>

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

void MainTimer::ArmAutoClose(int channel, int ticks) {
    if (channel >= 0 && channel < kMaxSlots) autoClose_[channel] = ticks;
}

MainTimer& TheMainTimer() {
    static MainTimer t;
    return t;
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
