/*
 * Carries each new status text through its consequences. SetStatusText stores text and call and
 * raises the slot's flag; ProcessStatusChange takes the flag, classifies the text, turns down
 * implausible onward events, and then does the logging, sounds and connect or disconnect work. A
 * connect leaves its origin unknown and starts a countdown, at whose end PassiveConnectTick judges
 * it active or passive. The start-up check runs once, as soon as a start-up query was answered and
 * no link state is unknown, and two file-level flags keep track of it.
 */
#include "tracking/StatusChange.h"

#include <atomic>
#include <cstdio>
#include <string>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/MessageIds.h"
#include "core/ResIds.h"
#include "link/HostCommands.h"
#include "tracking/ChannelNotice.h"
#include "tracking/Logbook.h"
#include "tracking/Mailbox.h"
#include "tracking/StatusText.h"
#include "tracking/TrackDeps.h"
#include "tracking/TrackingHooks.h"

namespace qv {
namespace {

// Atomic because NoteStartupQueryAnswered sets it from V24Thread.
std::atomic<bool> gStartupWanted{false};
bool gStartupDone = false;

ChannelSlot& Slot(int channel) {
    return Channels().slot[channel];
}

void SendOwnCall(int channel) {
    TrackSendCmd(channel, "I " + Slot(channel).ownCall.str(), AnsLog);
}

bool CaptureRunning(const ChannelSlot& s) {
    return s.sevenPlusActive || s.goTextActive || s.autoBinActive;
}

// The TNC has answered every start-up query and, with Wait4TncEmpty, has
// nothing left to hand over.
bool StartupCheckDue() {
    if (gStartupDone || !gStartupWanted) return false;
    long pending = 0;
    for (int ch = 1; ch < SlotCount(); ++ch) {
        const LinkRecord& l = Slot(ch).link;
        // State 16 is "StatUnknown". A single such channel postpones the whole check, whatever
        // Wait4TncEmpty says, because CheckLog decides by link state which entries to close.
        if (l.LinkState == 16) return false;
        pending += l.PendingStatus + l.UnDisp;
    }
    return !Cfg().Wait4TncEmpty || pending == 0;
}

void RunStartupCheck() {
    // Set before the work starts, so that nothing called from here can start the check a second
    // time.
    gStartupDone = true;
    // Must come before the loop: it restores the calls from the logbook, and the loop treats a
    // call still reading "----" as not found.
    TrackStatusMsg("CheckLog", CheckLog());
    for (int ch = 1; ch < SlotCount(); ++ch) {
        ChannelSlot& s = Slot(ch);
        if (s.link.LinkState == 0) {
            SendOwnCall(ch);
        } else if (s.call == "----") {
            TrackStatusMsg("QSOcall not found", ch);
            // Without a logbook entry the real start is unknown, so the connect time counts from
            // now.
            s.connectTime = ConnectTimeOf(Clock().Now());
        } else {
            TheTrackingHooks().buildWindowTitle(ch);
            NotifyChannel(ch,
                          kNoticeTitle | kNoticeCallButton | kNoticeRemote | kNoticeTransferTag);
        }
    }
}

void ConnectHandling(int channel) {
    ChannelSlot& s = Slot(channel);
    TheTrackingHooks().loadStationRecord(channel, s.call.str());
    s.connectTime = ConnectTimeOf(Clock().Now());
    TheTrackingHooks().armAutoClose(channel, 0);
    // The passive decision needs the link state after the connect.
    s.linkQueryCounter = 99999;
    NotifyChannel(channel, kNoticeTransferTag);
}

// With reset the link is gone, and what belonged to its partner is cleared. A reconnect passes
// false and keeps the user record, port text and origin, but a running send or capture is ended in
// both cases.
void DisconnectHandling(int channel, bool reset) {
    ChannelSlot& s = Slot(channel);
    TrackingHooks& h = TheTrackingHooks();
    if (reset) {
        const Settings& c = Cfg();
        if (c.BoxResetCol) h.clearReadMarks(channel);
        if (c.BoxClearMark) h.clearReadList(channel);
        h.armAutoClose(channel, c.SessAutoClDel);
        SendOwnCall(channel);
        s.ctextHold = 0;
        s.connectOrigin = kOriginUnknown;
        // Otherwise the next incoming link would be logged with the port text of this one.
        s.portText = " - ";
        h.clearUserRecord(channel);
        h.clearRemoteBuffer(channel);
        NotifyChannel(channel, kNoticeRemote | kNoticeBoxInfo);
    }
    h.stopSend(channel);
    h.abortCapture(channel);
    Bus().Post(ChannelWindow(channel), WM_XFER_CHANGED, channel, 0);
}

void ShowStatusInfo(int channel, const std::string& text) {
    const Settings& c = Cfg();
    if (!(channel == 0 ? c.InfMonStatus : c.InfSessStatus)) return;
    Ui().TimedInfoBox(TrackResString(kResLinkStatusCaption),
                      TrackResString(kResChannelPrefix) + std::to_string(channel) + "\r" + text,
                      c.DlgTimeOut);
}

// Steps that reject a forged onward connect or reconnect; true when the
// event was rejected.
bool Rejected(int channel, int event, const std::string& text) {
    const Settings& c = Cfg();
    ChannelSlot& s = Slot(channel);
    if (c.CheckBoxViaconnect && event == kEvViaConnected &&
        !TheTrackingHooks().boxTypeAllowsOnward(channel)) {
        // VisitChannel has already stored the event. It is taken back here because JudgedActive
        // would count a stored via-connect as active.
        s.connectionEvent = kEvOtherStatus;
        TheTrackingHooks().errorAlarm();
        return true;
    }
    // LogHasOpenEntry also answers false when the logbook cannot be read, so with CheckReconnect
    // on a reconnect is then rejected too.
    if (c.CheckReconnect && event == kEvReconnected && !LogHasOpenEntry(channel, s.call.view())) {
        s.connectionEvent = kEvOtherStatus;
        TheTrackingHooks().errorAlarm();
        Ui().TimedInfoBox(TrackResString(kResStatusError1),
                          text + "\r" + TrackResString(kResStatusError2), c.DlgTimeOut);
        return true;
    }
    return false;
}

// One flagged channel; false when the visit ends for this tick.
bool VisitChannel(int channel, int flag) {
    ChannelSlot& s = Slot(channel);
    const Settings& c = Cfg();
    std::string text = s.statusText.str();
    int event = ClassifyStatusText(text);
    s.connectionEvent = event;
    // Comes before everything else, so a rejected event is neither logged nor handled. Its flag is
    // already cleared, and it does not come back on the next visit.
    if (Rejected(channel, event, text)) return false;

    if (IsLinkChannel(channel)) {
        NotifyChannel(channel, kNoticeTitle);
        if (!CaptureRunning(s)) TheTrackingHooks().flushPartialLine(channel);
        if (s.link.LinkState != 0) TheTrackingHooks().reloadUserRecordIfEmpty(channel);
    }
    // Flag 2 asks for the start-up check and writes no log entry; flag 1 is the value
    // SetStatusText stores for a new text.
    if (flag == 2) {
        gStartupWanted = true;
        if (StartupCheckDue()) RunStartupCheck();
    }
    if (flag == 1) {
        // A text that names no call leaves "----" from CallFromStatusText; the title then shows
        // the status text itself.
        if (s.call.view().starts_with("-"))
            s.windowTitle = text;
        else
            TheTrackingHooks().buildWindowTitle(channel);
        NotifyChannel(channel, kNoticeTitle | kNoticeCallButton);
        TrackSendCmd(channel, "c", AnsConnect);
        WriteLogEntry(channel, s.reportedOwnCall.view(), s.portText.view(), text, event);
        if (event != kEvOtherStatus && c.ConBell[channel] && c.SoundEnabled)
            TheTrackingHooks().playConnectSound(channel, event);
        ShowStatusInfo(channel, text);
    }
    switch (event) {
        case kEvConnected:
        case kEvViaConnected:
            ConnectHandling(channel);
            s.connectOrigin = kOriginUnknown;
            // PassiveConnectTick counts this down. With a setting of 0 no decision is made and the
            // origin stays unknown.
            s.passiveWait = c.PassiveConWait;
            NotifyChannel(channel, kNoticeCallButton);
            break;
        case kEvDisconnected:
        case kEvLinkFailure:
            DisconnectHandling(channel, true);
            NotifyChannel(channel, kNoticeCallButton);
            break;
        case kEvReconnected:
            DisconnectHandling(channel, false);
            NotifyChannel(channel, kNoticeCallButton);
            break;
        default:
            break;
    }
    return true;
}

}  // namespace

bool ProcessStatusChange(int channel) {
    if (!IsSlot(channel)) return true;
    // Cleared before the text is read: a newer text brings the channel back
    // on a later visit.
    int flag = Slot(channel).statusChanged.exchange(0);
    // An unflagged channel counts as a finished visit; only a rejection gives false.
    return flag == 0 || VisitChannel(channel, flag);
}

void SetStatusText(int channel, std::string_view call, std::string_view text) {
    if (!IsSlot(channel)) return;
    ChannelSlot& s = Slot(channel);
    if (s.statusChanged != 0) ProcessStatusChange(channel);
    s.call = call;
    s.statusText = text;
    // Raised last, so that whoever sees the flag finds the new call and text in place.
    s.statusChanged = 1;
}

void RetryStartupCheck() {
    if (StartupCheckDue()) RunStartupCheck();
}

bool StartupCheckWaiting() {
    return StartupCheckDue();
}

// States of 1 mean a link setup was seen, which happens when this side calls. A link that went
// from 1 to 4 is active; one that went from 0 straight to 4 is passive unless the hold, the
// mailbox test or a via-connect says otherwise. An unknown earlier state (16 and up) counts as
// active, so no connect text goes out on a guess.
bool JudgedActive(int channel) {
    const ChannelSlot& s = Slot(channel);
    const LinkRecord& l = s.link;
    return (l.LinkState == 0 && l.PreviousState != 0) || l.LinkState == 1 || l.PreviousState == 1 ||
           l.PreviousState >= 16 || s.ctextHold != 0 || IsMailboxStation(channel, s.call.view()) ||
           s.connectionEvent == kEvViaConnected;
}

void PassiveConnectTick(int channel) {
    if (!IsSlot(channel)) return;
    // Stands before the countdown's early returns, so it runs on every tick of channel 0.
    if (channel == 0) RetryStartupCheck();
    ChannelSlot& s = Slot(channel);
    if (s.passiveWait == 0) return;
    // A wait of 3 goes to 2, 1 and 0, and the third tick decides.
    if (--s.passiveWait != 0) return;
    // Two states in one number: previous 1 and current 4 are reported as 104.
    TrackStatusMsg("StatusHistory", s.link.PreviousState * 100 + s.link.LinkState);
    if (JudgedActive(channel)) {
        s.connectOrigin = kOriginActive;
    } else {
        s.connectOrigin = kOriginPassive;
        TheTrackingHooks().runConnectText(channel);
    }
    NotifyChannel(channel, kNoticeCallButton | kNoticeRemote);
}

void QueryLinkState(int channel) {
    if (!IsLinkChannel(channel)) return;
    ChannelSlot& s = Slot(channel);
    TrackSendCmd(channel, "l", AnsLink);
    if (s.rawLinkReply.view() != s.shownLinkReply.view()) {
        s.shownLinkReply = s.rawLinkReply.view();
        NotifyChannel(channel, kNoticeCallButton | (Cfg().SessStatEnab ? kNoticeStatusLine : 0u));
    }
}

void NoteOutgoingConnect(int channel, std::string_view portText) {
    if (!IsSlot(channel)) return;
    // An empty port text becomes " - ", the same value a disconnect leaves behind.
    Slot(channel).portText = portText.empty() ? std::string_view(" - ") : portText;
    ArmConnectTextHold(channel);
}

void NoteStartupQueryAnswered() {
    gStartupWanted = true;
}
bool StartupCheckDone() {
    return gStartupDone;
}

void ResetStatusChangeState() {
    gStartupWanted = false;
    gStartupDone = false;
}

}  // namespace qv
