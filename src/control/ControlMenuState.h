// The control window's menu items and tool buttons: which are enabled for
// the state of the program, and which picture a tool button shows. One rule
// table serves the menu (on opening) and the tool bar (every CtrlTimer + 1
// ticks).
#pragma once

namespace qv {

struct CtrlState {
    int current = 0;  // the current channel, 0 none
    bool hostmode = false, portOpen = false;
    bool answerLog = false;   // the command-answer log holds text
    bool statusOpen = false;  // the status-message window is open
    bool spyRuns = false, mapRuns = false, helpRuns = false, sevenPlusGenRuns = false;
    bool monPipeActive = false, mapPipeActive = false;
    bool connected = false;  // the current channel has a link
    bool sendRuns = false;   // a send runs on the current channel
    bool selection = false;  // the current session window has a marked block
    bool sysPassword = false, userPassword = false;
    bool reconnect = false;  // the current channel is free and has a connect path
    int ctxActive = 0;
    bool newMail = false;  // a mail announcement for us came in
    bool sessStatEnab = false;
    bool operator==(const CtrlState&) const = default;
};

// Second pictures of tool buttons (each with its small variant at id + 1).
inline constexpr int kBmpConnectConnected = 338;  // the current channel is connected
inline constexpr int kBmpBoxReadNewMail = 314;    // new mail is announced
inline constexpr int kBmpGoAwayAway = 346;        // the operator is away

// The program's state now.
CtrlState CurrentCtrlState();
// Whether the menu item or tool button of the command is enabled; commands
// without a rule always are.
bool CtrlItemEnabled(int command, const CtrlState& s);
// Whether the menu item of the command carries a check mark; commands
// without a rule never do.
bool CtrlItemChecked(int command, const CtrlState& s);
// The bitmap id the tool button of the slot shows now: its second picture
// while the state asks for it, else the slot's own.
int CtrlToolBitmap(int slot, const CtrlState& s);

}  // namespace qv
