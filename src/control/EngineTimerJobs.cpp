/*
 * Carries out the jobs that the main timer's tick asks for, mostly by passing each to the link,
 * tracking, display or remote code. Results for windows are posted as messages, not drawn here.
 * The TicksUntil functions tell how long nothing will be due, and SkipTicks then takes the skipped
 * time off the same counters, so a counter added to one side needs its match on the other. The
 * hooks and the job object are single objects for the whole program.
 */
#include "control/EngineTimerJobs.h"

#include <algorithm>
#include <iterator>

#include "config/Settings.h"
#include "control/ControlMessages.h"
#include "control/PulsGraphs.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/RBuf.h"
#include "display/ConnectList.h"
#include "display/HeardList.h"
#include "link/FrameReceiver.h"
#include "link/HostCommands.h"
#include "link/LinkEvents.h"
#include "link/PollCycle.h"
#include "link/TxQueue.h"
#include "link/pipes/MapPipe.h"
#include "link/pipes/MonPipe.h"
#include "services/external/SevenPlusWatch.h"
#include "services/remote/RemoteFacts.h"
#include "services/remote/RemoteJobs.h"
#include "services/send/SendPump.h"
#include "tracking/LinkStatus.h"
#include "tracking/Mailbox.h"
#include "tracking/SessionFields.h"
#include "tracking/StatusChange.h"

namespace qv {

TimerHooks& TheTimerHooks() {
    static TimerHooks h;
    return h;
}

// Puts back the default slots in place, so references from TheTimerHooks stay valid. What
// InstallEngineHooks entered is gone until it runs again.
void ResetTimerHooks() {
    TheTimerHooks() = TimerHooks{};
}

EngineTimerJobs& EngineJobs() {
    static EngineTimerJobs j;
    return j;
}

namespace {

using ApplyEvent = void (*)(int channel, std::string_view text);
// By LinkEventKind.
constexpr ApplyEvent kApplyEvent[] = {
    OnLinkStatusText,     // StatusText
    OnConnectQueryReply,  // ConnectReply
    OnLinkQueryReply,     // LinkReply
    OnOwnCallReply,       // OwnCallReply
    AppendAnswerLog,      // AnswerLog
    OnSevenPlusStart,     // SevenPlusStart
    OnSevenPlusEnd,       // SevenPlusEnd
};
// The kind is used directly as the index, so the entries must stand in enum order. The check
// catches a wrong count as long as SevenPlusEnd is the last kind; two swapped entries would still
// compile.
static_assert(std::size(kApplyEvent) == static_cast<size_t>(LinkEventKind::SevenPlusEnd) + 1);

GraphTickConfig GraphConfig() {
    const Settings& s = Cfg();
    return {s.PulsTimer, s.TncRespTimeWanted != 0, s.TncRespTimeDisp};
}

}  // namespace

void EngineTimerJobs::ApplyLinkEvents() {
    for (const LinkEvent& e : TakeLinkEvents())
        kApplyEvent[static_cast<size_t>(e.kind)](e.channel, e.text);
    // Runs after the events, so the marking sees the link state they have just set.
    for (int ch = 0; ch < SlotCount(); ++ch) MarkMailboxPartner(ch);
}

bool EngineTimerJobs::PollingAllowed() {
    // The qv:: is needed here and in the forwards below: without it the name would find the member
    // itself and call it without end.
    return qv::PollingAllowed();
}
void EngineTimerJobs::GeneralPollStep(bool allowed) {
    qv::GeneralPollStep(allowed);
}
void EngineTimerJobs::PollChannel(int channel, bool mayPoll) {
    qv::PollChannel(channel, mayPoll);
}
bool EngineTimerJobs::RingFull(int channel) {
    return RBufFull(channel);
}
bool EngineTimerJobs::ServeGeneralPollMark(int channel, bool mayPoll) {
    return qv::ServeGeneralPollMark(channel, mayPoll);
}
void EngineTimerJobs::GeneralPollRetime(bool markedServed) {
    qv::GeneralPollRetime(markedServed);
}
void EngineTimerJobs::PendingChange(int) {
    // Nothing is pending yet: the station lists issue (16) adds the job.
}
void EngineTimerJobs::PassiveConnectCountdown(int channel) {
    PassiveConnectTick(channel);
}
bool EngineTimerJobs::StatusChange(int channel) {
    return ProcessStatusChange(channel);
}
void EngineTimerJobs::SendLinkQuery(int channel) {
    QueryLinkState(channel);
}
void EngineTimerJobs::AutoCloseWindow(int channel, bool reset) {
    // The reset flag travels as mp1, 1 or 0.
    Bus().Post(ChannelWindow(channel), kMsgAutoClose, reset ? 1 : 0, 0);
}
void EngineTimerJobs::InvalidateMonitor() {
    if (Mheard().Changed()) Bus().Post(ChannelWindow(0), kMsgRepaintHeard, 0, 0);
}
void EngineTimerJobs::PeriodicRefresh() {
    const Settings& s = Cfg();
    // A reader that went away frees the pipe; with auto-create a new server waits.
    if (s.MonPipeActive && s.MonPipeAutoCrt && !MonPipeConnected() && !MonPipeBusy())
        StartMonPipeServer();
    if (s.MapPipeActive && s.MapPipeAutoCrt && !MapPipeConnected() && !MapPipeBusy())
        StartMapPipeServer();
    TheTimerHooks().periodicRefresh();
}
void EngineTimerJobs::RestoreTitle() {
    TheTimerHooks().restoreTitle();
}
void EngineTimerJobs::DetectPortNodes() {
    StorePortNodes(HeardHeadersNewestFirst(), Cfg().AQDnoSSID != 0);
}
void EngineTimerJobs::ProgressTexts() {
    RefreshProgressTexts();
}
void EngineTimerJobs::Graphs() {
    PulsGraphs& g = ThePulsGraphs();
    // Without a due graph step, neither the charts nor the control window are refreshed.
    if (!g.Tick(GraphConfig())) return;
    PublishPulsCharts();
    Bus().Post({WinRole::Control, 0}, kMsgRedrawControl, 0, 0);
}

// The channel is due at the earliest of its waits: a poll due in 20 ticks and a passive wait of 5
// give 5. A waiting general poll mark in XHost mode makes it due on the next tick, whatever the
// others say.
int EngineTimerJobs::TicksUntilChannelDue(int channel, bool mayPoll) {
    const ChannelSlot& s = Channels().slot[channel];
    if (Channels().flags.XHostActive && s.generalPollMarks > 0) return 1;
    int due = TicksUntilPollDue(channel, mayPoll);
    if (s.passiveWait > 0) due = std::min<int>(due, s.passiveWait);
    return due;
}

int EngineTimerJobs::TicksUntilJobsDue(bool allowed) {
    // Work that already waits has no counter to run down, so the very next tick is needed.
    if (LinkEventsPending() || StartupCheckWaiting() || RemoteJobsPending()) return 1;
    return std::min(TicksUntilGeneralPoll(allowed), ThePulsGraphs().TicksUntilDue(GraphConfig()));
}

void EngineTimerJobs::SkipTicks(int ticks, bool allowed) {
    SkipPollTicks(ticks, allowed);
    ThePulsGraphs().Skip(ticks, GraphConfig());
    ChannelTable& t = Channels();
    for (int ch = 0; ch < t.slotCount; ++ch) {
        uint16_t& wait = t.slot[ch].passiveWait;
        // The subtraction is done in int and stopped at 0 before the cast: a wait of 3 with 5
        // skipped ticks gives 0, where -2 would wrap to 65534 in 16 bits.
        wait = static_cast<uint16_t>(std::max(0, wait - ticks));
    }
}

bool EngineTimerJobs::HeardChanged() {
    return Mheard().Changed();
}

bool EngineTimerJobs::ProgressShown() {
    return ProgressTextsShown();
}

void PublishPulsCharts() {
    // The remote side counts ports from 0, the chart text from 1.
    for (int port = 0; port < 2; ++port) SetRemotePulsChart(port, PulsTextChart(port + 1));
}

void EngineTimerJobs::RemoteJobs() {
    RunRemoteJobs();
}
void EngineTimerJobs::PaceSend(int channel) {
    qv::PaceSend(channel);
}

void RunMainTimerTick() {
    // The configuration is built anew for each tick, so a changed setting counts from the next
    // tick on.
    TheMainTimer().Tick(EngineJobs(), TimerConfigFromSettings());
}

MainTimerConfig TimerConfigFromSettings() {
    const Settings& s = Cfg();
    MainTimerConfig c;
    c.esclTime = s.ESCLTime;
    c.esclTimeStdBy = s.ESCLTimeStdBy;
    c.mhdTimer = s.MhdTimer;
    c.ctrlTimer = s.CtrlTimer;
    c.autoCloseCRes = s.AutoCloseCRes != 0;
    c.displayRxTxStatus = s.DisplayRxTxStatus != 0;
    c.aqdActive = s.AQDactive != 0;
    c.aqdTimer = s.AQDtimer;
    // Copies the switch for every possible slot, not just those in use.
    for (int ch = 0; ch < kMaxSlots; ++ch) c.autoClose[ch] = s.AutoClose[ch] != 0;
    return c;
}

}  // namespace qv
