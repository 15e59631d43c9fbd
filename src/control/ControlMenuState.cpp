/*
 * Decides which control-window commands are enabled or checked and which picture a tool button
 * shows. CurrentCtrlState gathers the program's live state into one CtrlState, and the three query
 * functions then work from that snapshot and the constant tables alone. A snapshot does not follow
 * later changes, so a new one is needed before the items are updated again. A new condition
 * usually means a field filled in CurrentCtrlState and a row in one of the tables.
 */
#include "control/ControlMenuState.h"

#include <iterator>

#include "config/Settings.h"
#include "control/CommandTable.h"
#include "control/ControlLayout.h"
#include "control/SessionCommands.h"
#include "control/SessionPassword.h"
#include "core/ChannelTable.h"
#include "display/Selection.h"
#include "display/SessionNotice.h"
#include "display/TextBuffer.h"
#include "link/FrameReceiver.h"
#include "link/TncPort.h"
#include "services/external/Launcher.h"
#include "services/send/SendState.h"

namespace qv {

namespace {

// One command and its condition. The conditions are plain function pointers, so a lambda in the
// tables cannot capture anything and must get all it needs from the CtrlState.
struct Rule {
    int command;
    bool (*when)(const CtrlState&);
};

bool Current(const CtrlState& s) {
    return s.current >= 1;
}
// Includes the test for a current channel, so rows using it need not repeat that.
bool Connected(const CtrlState& s) {
    return Current(s) && s.connected;
}

// Conditions under which commands are enabled. Commands that share an action under several ids,
// such as the menu and tool-bar ids of the QSO spy, need a row for each id, because the search
// compares ids and not actions. A command left out here stays enabled.
const Rule kRules[] = {
    {kCmdHostmodeResync, [](const CtrlState& s) { return s.portOpen; }},
    {kCmdHostmodeStart, [](const CtrlState& s) { return s.portOpen; }},
    {kCmdHostmodeCheck, [](const CtrlState& s) { return s.portOpen; }},
    {kCmdMonitorOn, [](const CtrlState& s) { return s.hostmode; }},
    {kCmdMonitorOff, [](const CtrlState& s) { return s.hostmode; }},
    {kCmdAnswerLog, [](const CtrlState& s) { return s.answerLog; }},
    {kCmdStatusLog, [](const CtrlState& s) { return !s.statusOpen; }},
    {kCmdStartQspy, [](const CtrlState& s) { return !s.spyRuns; }},
    {kCmdStartQspyTool, [](const CtrlState& s) { return !s.spyRuns; }},
    {kCmdMapViewer, [](const CtrlState& s) { return !s.mapRuns; }},
    {kCmdHelpViewer, [](const CtrlState& s) { return !s.helpRuns; }},
    {kCmdHelpIndex, [](const CtrlState& s) { return !s.helpRuns; }},
    {kCmdHelpKeys, [](const CtrlState& s) { return !s.helpRuns; }},
    {kCmdHelpTopic, [](const CtrlState& s) { return !s.helpRuns; }},
    {kCmdSevenPlusGen, [](const CtrlState& s) { return !s.sevenPlusGenRuns; }},
    {kCmdSevenPlusGenMenu, [](const CtrlState& s) { return !s.sevenPlusGenRuns; }},
    {kCmdMonPipeToggle, [](const CtrlState& s) { return s.monPipeActive; }},
    {kCmdMapPipeToggle, [](const CtrlState& s) { return s.mapPipeActive; }},
    {kCmdConnect, [](const CtrlState& s) { return Current(s) && s.hostmode; }},
    {kCmdReconnect, [](const CtrlState& s) { return s.reconnect; }},
    {kCmdSendPassSys, [](const CtrlState& s) { return Current(s) && s.sysPassword; }},
    {kCmdSendPassUser, [](const CtrlState& s) { return Current(s) && s.userPassword; }},
    {kCmdGoAway, [](const CtrlState& s) { return s.ctxActive != 0; }},
    {kCmdSendFileCurrent, [](const CtrlState& s) { return Connected(s) && !s.sendRuns; }},
    {kCmdPhrasesCurrent, [](const CtrlState& s) { return Connected(s) && !s.sendRuns; }},
    {kCmdCopyBlockTool, [](const CtrlState& s) { return Current(s) && s.selection; }},
    // The other commands on the current channel want one.
    {kCmdLogFileTool, Current},
    {kCmdCopyClipTool, Current},
    {kCmdCopyQuoteTool, Current},
    {kCmdBoxReadTool, Current},
    {kCmdBoxReadMenu, Current},
    {kCmdFontLarger, Current},
    {kCmdFontSmaller, Current},
    {kCmdBringCurrent, Current},
    {kCmdMailManagerMenu, Current},
    {kCmdMailManagerKey, Current},
};

const Rule kChecks[] = {
    {kCmdSessionStatusLine, [](const CtrlState& s) { return s.sessStatEnab; }},
};

struct SecondPicture {
    int command;
    int bitmap;
    bool (*when)(const CtrlState&);
};

// Tool buttons whose picture changes with the state. The go-away button changes only for mode 2;
// in mode 0 it keeps its normal picture and is disabled by its row in kRules.
const SecondPicture kSecondPictures[] = {
    {kCmdConnect, kBmpConnectConnected, Connected},
    {kCmdBoxReadTool, kBmpBoxReadNewMail, [](const CtrlState& s) { return s.newMail; }},
    {kCmdGoAway, kBmpGoAwayAway, [](const CtrlState& s) { return s.ctxActive == 2; }},
};

}  // namespace

CtrlState CurrentCtrlState() {
    CtrlState s;
    const Settings& cfg = Cfg();
    const RunningPrograms& p = Programs();
    const int cur = CurrentChannel();
    // A current channel that is not a link channel is recorded as 0, which disables the commands
    // that depend on Current.
    s.current = IsLinkChannel(cur) ? cur : 0;
    s.hostmode = Channels().flags.InHostmode != 0;
    s.portOpen = TncIsOpen();
    s.answerLog = !Channels().answerLog.empty();
    s.spyRuns = p.spy != 0;
    s.mapRuns = p.map != 0;
    s.helpRuns = p.help != 0;
    s.sevenPlusGenRuns = p.sevenPlusGen != 0;
    s.monPipeActive = cfg.MonPipeActive != 0;
    s.mapPipeActive = cfg.MapPipeActive != 0;
    s.ctxActive = cfg.CtxActive;
    s.newMail = Receiver().mail.newMail.load() != 0;
    s.sessStatEnab = cfg.SessStatEnab != 0;
    // The fields below belong to one channel and are read only when there is one, since the
    // channel number indexes the slot table and selects the buffer. Without a channel they keep
    // the defaults of CtrlState.
    if (s.current) {
        // Uses the same test as the free icon: link states 0, 1 and 16 count as not connected, any
        // other as connected.
        s.connected = !ChannelIsFree(Channels().slot[s.current].link.LinkState);
        s.sendRuns = SendRunning(s.current);
        s.selection = SelectionActive(ChannelBuffer(s.current));
        s.sysPassword = PasswordCommandEnabled(s.current, true);
        s.userPassword = PasswordCommandEnabled(s.current, false);
        s.reconnect = ReconnectPossible(s.current);
    }
    return s;
}

// The first row with the command decides, so a second row for the same id would have no effect.
bool CtrlItemEnabled(int command, const CtrlState& s) {
    for (const Rule& r : kRules)
        if (r.command == command) return r.when(s);
    return true;
}

// Without a row the answer is false, the reverse of CtrlItemEnabled, so only commands listed in
// kChecks can carry a mark.
bool CtrlItemChecked(int command, const CtrlState& s) {
    for (const Rule& r : kChecks)
        if (r.command == command) return r.when(s);
    return false;
}

// The slot is an index into kToolBar and must lie in 0 to kToolSlots - 1, as it is not checked
// here. For the CONNECT slot, command 436 finds its row in kSecondPictures; while the current
// channel is connected that row's bitmap is returned, otherwise the slot's own 312.
int CtrlToolBitmap(int slot, const CtrlState& s) {
    const ToolSlot& t = kToolBar[static_cast<size_t>(slot)];
    for (const SecondPicture& p : kSecondPictures)
        if (p.command == t.command && p.when(s)) return p.bitmap;
    return t.bitmap;
}

}  // namespace qv
