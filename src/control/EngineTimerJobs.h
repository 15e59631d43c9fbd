// The jobs of the main timer as the running program has them: the link's
// polling pieces, the connection tracking, the send pump, and notices to the
// windows.
#pragma once
#include "control/MainTimer.h"
#include "core/Hook.h"

namespace qv {

// The main timer's calls up into the windows (core/Hook.h).
struct TimerHooks {
    Hook<void()> periodicRefresh;  // tool bar, title, editor
    Hook<void()> restoreTitle;     // the control window's normal title after a fly-over help
};
TimerHooks& TheTimerHooks();
// Every slot back to unset (tests).
void ResetTimerHooks();

class EngineTimerJobs final : public IMainTimerJobs {
  public:
    void ApplyLinkEvents() override;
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
    void RestoreTitle() override;
    void DetectPortNodes() override;
    void PaceSend(int channel) override;
    void ProgressTexts() override;
    void RemoteJobs() override;
    void Graphs() override;
    int TicksUntilChannelDue(int channel, bool mayPoll) override;
    int TicksUntilJobsDue(bool allowed) override;
    void SkipTicks(int ticks, bool allowed) override;
    bool HeardChanged() override;
    bool ProgressShown() override;
};
EngineTimerJobs& EngineJobs();

// The timer's settings from Cfg().
MainTimerConfig TimerConfigFromSettings();

// The text charts of graphs 1 and 2 for the remote command //PULS.
void PublishPulsCharts();

// One 25 ms tick of the program's main timer with the engine's jobs.
void RunMainTimerTick();

}  // namespace qv
