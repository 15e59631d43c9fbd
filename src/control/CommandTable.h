// The control window's commands as data: which action a WM_COMMAND id
// starts, for which channel, and the resource text of its fly-over help.
#pragma once
#include <cstdint>

namespace qv {

enum class CtrlAction : uint8_t {
    None,         // known id without an action here (help text only)
    ShowSession,  // show and activate the session window of `channel`
    HideSession,
    RefreshSession,  // post 357 to the session window
    BringCurrent,    // the current session window to the front
    ShowMonitor,     // restoring the split from MonDefSplit when it is 0
    HideMonitor,
    RefreshMonitor,
    ShowMheard,
    ClearMheard,
    ShowEditor,
    HideEditor,
    Quit,
    SaveBuffers,
    SaveSettings,
    HostmodeCheck,   // Initialize_TNC with QkHostmodeCheck
    HostmodeResync,  // QkResync, TncInitialised set: no new initialisation
    HostmodeStart,   // QkHostmodeOn, TncInitialised cleared: a full new start
    MonitorOn,
    MonitorOff,
    ReopenPort,
    PortSettings,   // the port dialog; confirmed with UsePortSettings, reopen the port
    Connect,        // post 843 / 842 to the current session window
    GoAway,         // toggle CtxActive 1 <-> 2
    MonPipeToggle,  // close the connected monitor pipe, else start its server
    MapPipeToggle,
    PostToCurrent,  // post `arg` to the current session window
    NotBuiltYet,    // a dialog of a later part of the program
};

struct CtrlCommand {
    int id;
    CtrlAction action;
    int channel;  // for the session actions; arg for PostToCurrent
    int help;     // resource text of the help, 0 none
};

// The row of a command id, or null for ids the control window ignores.
const CtrlCommand* FindCtrlCommand(int id);

// Command id that shows the session window of a channel (F-key ids).
int ShowSessionCommand(int channel);
int HideSessionCommand(int channel);
// Button command of a channel: 2030 + channel - 1.
inline int ChannelButtonCommand(int channel) {
    return 2030 + channel - 1;
}

inline constexpr int kCmdShowMonitor = 55;
inline constexpr int kCmdShowEditor = 56;

}  // namespace qv
