// The control window's menu items and tool buttons: which are enabled for
// the state of the program. One rule table serves the menu (on opening) and
// the tool bar (every CtrlTimer + 1 ticks).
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
};

// The program's state now.
CtrlState CurrentCtrlState();
// Whether the menu item or tool button of the command is enabled; commands
// without a rule always are.
bool CtrlItemEnabled(int command, const CtrlState& s);

}  // namespace qv
