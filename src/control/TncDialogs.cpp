/*
 * Works out what the TNC dialogs show and what their OK stores, without touching a window. The
 * settings dialogs go in pairs: a load function copies the settings into a plain struct, the
 * dialog edits that copy, and the store function limits the numbers and writes them back, so
 * dropping the copy changes nothing. The overview and status texts are built afresh from the
 * channel slots on each call. Some stores have a follow-up: the one for polling returns the change
 * of XHostMode for ApplyXHostChange, and the one for the throughput bars reconfigures the graphs
 * at once.
 */
#include "control/TncDialogs.h"

#include <algorithm>
#include <cstdio>

#include "config/Settings.h"
#include "control/PulsGraphs.h"
#include "core/Env.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/TextFormat.h"
#include "core/TimeTexts.h"
#include "services/send/SendPump.h"
#include "services/send/SendState.h"
#include "tracking/Mailbox.h"
#include "tracking/StatusText.h"

namespace qv {

namespace {

int Held(int v, SpinLimits l) {
    return std::clamp(v, l.low, l.high);
}

std::string Prefixed(int channel, const std::string& text) {
    return std::to_string(channel) + ": " + text;
}

std::string CaptureName(const ChannelSlot& s) {
    return s.captureOpen ? s.xferFileName.str() : std::string("-");
}

std::string SendName(int channel) {
    return SendRunning(channel) ? SendOf(channel).path : std::string("-");
}

std::string Hms(int64_t tenths) {
    // 36610 tenths are 3661 seconds and give 01:01:01. The hours wrap at 100, which keeps the
    // field at two digits.
    const int64_t sec = tenths / 10;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", static_cast<int>(sec / 3600 % 100),
                  static_cast<int>(sec / 60 % 60), static_cast<int>(sec % 60));
    return buf;
}

// The part of a running 7PLUS capture from its file name (".Pnn", hex).
int SevenPlusPart(const ChannelSlot& s) {
    const std::string n = s.xferFileName.str();
    const size_t dot = n.rfind('.');
    // Only a last extension of P and exactly two more characters counts as a part number: .P1A
    // gives 26. Other names, such as one without a dot, count as part 1.
    if (dot == std::string::npos || n.size() != dot + 4 || (n[dot + 1] != 'P' && n[dot + 1] != 'p'))
        return 1;
    return static_cast<int>(std::strtol(n.substr(dot + 2).c_str(), nullptr, 16));
}

}  // namespace

// --- polling times ------------------------------------------------------------

PollingTimes LoadPollingTimes() {
    const Settings& s = Cfg();
    PollingTimes p;
    p.xhostMode = s.XHostMode != 0;
    p.xhostTimer = s.XHostTimer;
    p.standbyTime = s.StandbyTime;
    for (size_t ch = 0; ch < kMaxSlots; ++ch) {
        p.timBusy[ch] = s.TimBusy[ch];
        p.timActive[ch] = s.TimActive[ch];
        p.timStdby[ch] = s.TimStdby[ch];
    }
    return p;
}

int StorePollingTimes(const PollingTimes& p) {
    Settings& s = Cfg();
    // Read before the assignment below overwrites it; the result is worked out from the change.
    const bool was = s.XHostMode != 0;
    s.XHostMode = p.xhostMode ? 1 : 0;
    s.XHostTimer = Held(p.xhostTimer, kXHostTimerLimits);
    s.StandbyTime = Held(p.standbyTime, kStandbyTimeLimits);
    // Stores the entries of unused channels as well, so the copy should start from
    // LoadPollingTimes: the struct's own zeros would be held to 1 and replace the times of those
    // channels.
    for (size_t ch = 0; ch < kMaxSlots; ++ch) {
        s.TimBusy[ch] = Held(p.timBusy[ch], kTimBusyLimits);
        s.TimActive[ch] = Held(p.timActive[ch], kTimActiveLimits);
        s.TimStdby[ch] = Held(p.timStdby[ch], kTimStdbyLimits);
    }
    return p.xhostMode == was ? 0 : p.xhostMode ? 1 : -1;
}

ScrollRange PollingScroll() {
    // With 4 link channels the first of the pair runs from 1 to 3, so the last pair is 3 and 4.
    // The max keeps the range at 1..1 with a single link channel.
    return {1, std::max(1, ChannelAnz() - 1)};
}

void ApplyXHostChange(int change) {
    if (change < 0) Channels().flags.XHostActive = 0;
}

// --- TNC overview -------------------------------------------------------------

ScrollRange OverviewScroll() {
    // With 10 link channels the last start is 7, showing 7 to 10; 4 or fewer give 1..1.
    return {1, std::max(1, ChannelAnz() - (kOverviewRows - 1))};
}

OverviewRow OverviewRowFor(int channel) {
    if (!IsLinkChannel(channel)) return {};
    const ChannelSlot& s = Channels().slot[static_cast<size_t>(channel)];
    OverviewRow r;
    // Taken without the channel prefix the other texts get; the table's start text already carries
    // the number, as in (3) UNKNOWN.
    r.status = s.statusText.str();
    r.linkReply = Prefixed(channel, s.rawLinkReply.str());
    r.activity = Prefixed(channel, ActivityClassName(s.activity.load()));
    r.capture = Prefixed(channel, CaptureName(s));
    r.send = Prefixed(channel, SendName(channel));
    return r;
}

OverviewRow OverviewMonitorRow() {
    const ChannelSlot& s = Channels().slot[0];
    OverviewRow r;
    r.capture = Prefixed(0, CaptureName(s));
    r.activity = Prefixed(0, ActivityClassName(s.activity.load()));
    return r;
}

// --- channel status -----------------------------------------------------------

ChannelStatusTexts ChannelStatusFor(int channel) {
    ChannelStatusTexts t;
    if (!IsSlot(channel)) return t;
    const ChannelSlot& s = Channels().slot[static_cast<size_t>(channel)];
    t.title = std::string(ResString(kResChannelStatus)) + " " + std::to_string(channel);
    // 16 is the state before the first link reply: no link either.
    if (s.link.LinkState < 2 || s.link.LinkState == 16) {
        t.link = "disc " + s.statusText.str();
    } else {
        const int origin = s.connectOrigin.load();
        const char mark = origin == kOriginActive ? '>' : origin == kOriginPassive ? '<' : '-';
        t.link = s.reportedOwnCall.str() + " " + mark + " " + s.call.str() + " (" +
                 ResString(IsMailboxStation(channel, s.call.c_str()) ? kResStationMailbox
                                                                     : kResStationUser) +
                 ")";
        // Set only with a link; otherwise the path and the time stay empty.
        t.connectPath = s.connectPath.str();
        t.connectedFor = Hms(TenthsBetween(s.connectTime, TenthsOfYear()));
    }
    t.linkReply = s.rawLinkReply.str();
    t.activity = ActivityClassName(s.activity.load());
    t.lastFrame = std::to_string(s.lastFrameLength) + " " + ResString(kResBytes);
    t.rate = std::to_string(ThePulsGraphs().ChannelCps(channel)) + " cps";
    if (s.captureOpen) {
        t.capture = s.xferFileName.str() + ResString(kResCaptureCount) +
                    std::to_string(s.capturedBytes) + " " + ResString(kResBytes) + ")";
    } else {
        t.capture = ResString(kResNoCapture);
    }
    // 7PLUS is asked first, so it hides a GoText transfer flagged at the same time.
    if (s.sevenPlusActive) {
        t.sevenPlus =
            FormatRes(kResSevenPlusPart,
                      {static_cast<long>(SevenPlusPart(s)),
                       static_cast<long>(Cfg().p7plLastAnz[static_cast<size_t>(channel)])});
    } else if (s.goTextActive) {
        t.sevenPlus = ResString(kResGoTextRunning);
    } else {
        t.sevenPlus = ResString(kResNo7PlusGoText);
    }
    SendProgress p;
    if (IsLinkChannel(channel) && GetSendProgress(channel, p)) {
        // 300 of 1200 gives 25; a total of 0 shows 0 percent instead of dividing by it.
        const long pct = p.total > 0 ? static_cast<long>(p.done * 100 / p.total) : 0;
        t.send = p.fileName + " " +
                 FormatRes(kResSendProgress,
                           {static_cast<long>(p.done), static_cast<long>(p.total), pct});
    } else {
        t.send = ResString(kResNoSend);
    }
    t.escItemsEnabled = channel != 0 && Cfg().ESCLTime != 0;
    return t;
}

// --- channel bells ------------------------------------------------------------

BellSettings LoadBells(int channel) {
    const Settings& s = Cfg();
    // A channel outside the slots reads the monitor's bells, whereas StoreBells drops such a
    // channel.
    const size_t c = static_cast<size_t>(IsSlot(channel) ? channel : 0);
    return {s.BellTime[c], s.DataClick[c] != 0, s.PopupClick[c] != 0, s.ConBell[c] != 0};
}

void StoreBells(int channel, const BellSettings& b) {
    if (!IsSlot(channel)) return;
    Settings& s = Cfg();
    const size_t c = static_cast<size_t>(channel);
    // The division rounds down to a step: 130 becomes 120. The maximum is itself a multiple of the
    // step, so 530 goes to 520, then to 500, and stays on the grid.
    s.BellTime[c] = std::clamp(b.bellTime / kBellTimeStep * kBellTimeStep, 0, kBellTimeMax);
    s.DataClick[c] = b.dataClick ? 1 : 0;
    s.PopupClick[c] = b.popupClick ? 1 : 0;
    s.ConBell[c] = b.conBell ? 1 : 0;
}

std::string BellTimeText(int ms) {
    if (ms == 0) return ResString(kResBellOff);
    return std::string(ResString(kResBellTime)) + ": " + std::to_string(ms) + " ms";
}

std::string BellTitle(int channel) {
    return FormatRes(kResChannelN, {static_cast<long>(channel)}) + " - " +
           ResString(kResBellSettings);
}

void TestBell(int ms) {
    if (!Cfg().SoundEnabled) return;
    const Tone tone{1000, ms};
    Sound().Melody({&tone, 1}, SoundUrgency::Queue);
}

// --- throughput-bar settings --------------------------------------------------

PulsSettings LoadPulsSettings() {
    const Settings& s = Cfg();
    PulsSettings p;
    p.active = {s.Puls1Active != 0, s.Puls2Active != 0, s.Puls3Active != 0, s.Puls4Active != 0};
    p.filter = {s.Puls1Filter != 0, s.Puls2Filter != 0, s.Puls3Filter != 0, s.Puls4Filter != 0};
    p.colour = {s.Puls1ForeCol, s.Puls2ForeCol, s.Puls3ForeCol, s.Puls4ForeCol};
    p.maxCps1 = s.Puls1MaxCps;
    p.maxCps2 = s.Puls2MaxCps;
    p.pulsTimer = s.PulsTimer;
    p.dispDigi = s.PulsDispDigi != 0;
    p.dispMarker = s.PulsDispMarker != 0;
    return p;
}

void StorePulsSettings(const PulsSettings& p) {
    Settings& s = Cfg();
    // Kept to compare with the limited value stored below: a 0 from the dialog with the timer
    // already at 1 stores 1 and counts as no change.
    const int oldTimer = s.PulsTimer;
    // The order must match the braces in LoadPulsSettings, where index 0 is graph 1; a swap in one
    // place alone would exchange the graphs' settings at each OK.
    int* active[] = {&s.Puls1Active, &s.Puls2Active, &s.Puls3Active, &s.Puls4Active};
    int* filter[] = {&s.Puls1Filter, &s.Puls2Filter, &s.Puls3Filter, &s.Puls4Filter};
    int* colour[] = {&s.Puls1ForeCol, &s.Puls2ForeCol, &s.Puls3ForeCol, &s.Puls4ForeCol};
    for (size_t i = 0; i < 4; ++i) {
        *active[i] = p.active[i] ? 1 : 0;
        *filter[i] = p.filter[i] ? 1 : 0;
        *colour[i] = p.colour[i];
    }
    // Limited before narrowing: 70000 becomes 4800, where the cast alone would wrap to 4464.
    s.Puls1MaxCps = static_cast<uint16_t>(std::clamp(p.maxCps1, kMaxCpsLow, kMaxCpsHigh));
    s.Puls2MaxCps = static_cast<uint16_t>(std::clamp(p.maxCps2, kMaxCpsLow, kMaxCpsHigh));
    s.PulsTimer = static_cast<uint16_t>(std::clamp(p.pulsTimer, kPulsTimerLow, kPulsTimerHigh));
    s.PulsDispDigi = p.dispDigi ? 1 : 0;
    s.PulsDispMarker = p.dispMarker ? 1 : 0;
    PulsGraphs& g = ThePulsGraphs();
    // The call passes no values, so the settings must be completely written before it.
    g.Configure();
    if (s.PulsTimer != oldTimer) g.ClearHistories();
}

std::string PulsColourTitle(int graph) {
    std::string t = ResString(kResPulsColour);
    // Graphs count from 1 here, unlike the arrays of PulsSettings. Graph 4 keeps this suffix
    // whatever TNC3MultiPort says; the others name a port only when it is set.
    if (graph == 4) return t + " (Retry-Status)";
    if (Cfg().TNC3MultiPort) {
        char buf[32];
        std::snprintf(buf, sizeof buf, " (Port %d)", graph);
        t += buf;
    }
    return t;
}

}  // namespace qv
