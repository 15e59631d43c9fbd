// The jobs of the main timer as the running program has them: the link's
// polling pieces, the connection tracking (through slots filled when it is
// installed), the send pump, and notices to the windows.
#pragma once
#include <functional>

#include "control/MainTimer.h"

namespace qv {

struct TimerHooks {
    std::function<void(int)> pendingChange;
    std::function<void(int)> passiveConnectCountdown;
    std::function<bool(int)> statusChange;
    std::function<void(int)> paceSend;
    std::function<void()> periodicRefresh;  // tool bar, title, pipes, editor
};
TimerHooks& TheTimerHooks();

class EngineTimerJobs final : public IMainTimerJobs {
  public:
    bool PollingAllowed() override;
    void GeneralPollStep(bool allowed) override;
    void PollChannel(int channel, bool mayPoll) override;
    bool RingFull(int channel) override;
    bool ServeGeneralPollMark(int channel, bool mayPoll) override;
    void GeneralPollRetime(bool markedServed) override;
    void PendingChange(int channel) override;
    void PassiveConnectCountdown(int channel) override;
    bool StatusChange(int channel) override;
    void SendLinkQuery(int channel) override;
    void AutoCloseWindow(int channel, bool resetButtonColour) override;
    void InvalidateMonitor() override;
    void PeriodicRefresh() override;
    void PaceSend(int channel) override;
    void ProgressTexts() override;
};
EngineTimerJobs& EngineJobs();

// The timer's settings from Cfg().
MainTimerConfig TimerConfigFromSettings();

}  // namespace qv
