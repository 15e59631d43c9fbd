// The logic of the TNC dialogs without their windows: the polling times
// (template 603, command 199), the TNC overview (528), the channel status
// (608), the channel bells (514) and the throughput-bar settings (960,
// command 948). Working copies are loaded from the settings and stored on
// OK; the texts are built here. Main thread.
#pragma once
#include <array>
#include <string>

#include "core/ChannelTable.h"

namespace qv {

// A scroll bar's range of first shown channels; never empty, also with
// fewer channels than the dialog shows at once.
struct ScrollRange {
    int first = 1, last = 1;
    int Clamp(int channel) const {
        return channel < first ? first : channel > last ? last : channel;
    }
};

// Session-window commands that open the channel's dialogs.
inline constexpr int kCmdChannelStatus = 101;
inline constexpr int kCmdChannelStatusKey = 112;
inline constexpr int kCmdChannelBells = 183;

// --- polling times (603) ----------------------------------------------------
struct PollingTimes {
    bool xhostMode = false;
    int xhostTimer = 8, standbyTime = 25;
    // Index 0 the monitor (Mon keys), 1.. the link channels (S<h> keys).
    std::array<int, kMaxSlots> timBusy{}, timActive{}, timStdby{};
};
struct SpinLimits {
    int low, high;
};
inline constexpr SpinLimits kXHostTimerLimits{1, 100}, kStandbyTimeLimits{1, 200},
    kTimBusyLimits{1, 100}, kTimActiveLimits{1, 100}, kTimStdbyLimits{1, 200};

PollingTimes LoadPollingTimes();
// Stores every field, each held to its limits. The result says whether
// XHostMode was switched on (+1), off (-1) or kept (0).
int StorePollingTimes(const PollingTimes& p);
// Two channels at a time: the first of the pair, 1 to ChannelAnz - 1.
ScrollRange PollingScroll();
// After OK of command 199: switched off leaves extended polling at once
// (switched on, the caller runs command 195).
void ApplyXHostChange(int change);

// --- TNC overview (528) -----------------------------------------------------
struct OverviewRow {
    std::string status, linkReply, activity, capture, send;  // empty beyond the slots
};
inline constexpr int kOverviewRows = 4;
// Four at a time: the first shown channel, 1 to ChannelAnz - 3.
ScrollRange OverviewScroll();
OverviewRow OverviewRowFor(int channel);
// Channel 0: the capture file name and the activity class, prefixed.
OverviewRow OverviewMonitorRow();

// --- channel status (608) ---------------------------------------------------
struct ChannelStatusTexts {
    std::string title, link, connectPath, connectedFor;
    std::string linkReply, activity, lastFrame;
    std::string rate;  // characters per second of the last graph sample
    std::string capture, sevenPlus, send;
    bool escItemsEnabled = false;  // items 502 and 634
};
ChannelStatusTexts ChannelStatusFor(int channel);

// --- channel bells (514) ----------------------------------------------------
struct BellSettings {
    int bellTime = 0;  // ms, 0..500 in steps of 20
    bool dataClick = false, popupClick = false, conBell = false;
};
inline constexpr int kBellTimeMax = 500;
inline constexpr int kBellTimeStep = 20;
BellSettings LoadBells(int channel);
void StoreBells(int channel, const BellSettings& b);
std::string BellTimeText(int ms);
std::string BellTitle(int channel);
// Button 515: beeps 1000 Hz for the chosen time when SoundEnabled is on.
void TestBell(int ms);

// --- throughput-bar settings (960) ------------------------------------------
struct PulsSettings {
    std::array<bool, 4> active{}, filter{};
    std::array<int, 4> colour{};
    int maxCps1 = 1200, maxCps2 = 220;
    int pulsTimer = 3;
    bool dispDigi = false, dispMarker = false;
};
inline constexpr int kMaxCpsLow = 10, kMaxCpsHigh = 4800;
inline constexpr int kPulsTimerLow = 1, kPulsTimerHigh = 60;
PulsSettings LoadPulsSettings();
// OK: rates raised to at least 10, PulsTimer to at least 1; the graphs take
// the new settings and lose their histories when PulsTimer changed.
void StorePulsSettings(const PulsSettings& p);
// Title of the colour dialog for a graph (1..4).
std::string PulsColourTitle(int graph);

}  // namespace qv
