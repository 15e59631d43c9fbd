// The commands of a session window and of the monitor pane: their ids, the
// state of the popup menu before it opens, the third mouse button, and what
// each command does in the window (copying, logging, the mailbox read list,
// colours, fonts, the buffer, the channel switches). The dialogs and the
// clipboard are the GUI's (ISessionHost); the sends have SendCommands.h.
// Runs on the thread of the windows (the main thread).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "control/TncDialogs.h"
#include "display/SessionCommandIds.h"

namespace qv {

struct TextBuffer;

inline constexpr int kCmdOpenPopup = 100;
inline constexpr int kCmdLogFromSelection = 106;
inline constexpr int kCmdCloseLog = 109;
inline constexpr int kCmdEditorFocus = 121;
inline constexpr int kCmdShowControl = 139;
inline constexpr int kCmdCopy = 145;
inline constexpr int kCmdSaveSelection = 171;
inline constexpr int kCmdCopyAll = 172;
inline constexpr int kCmdFont = 184;
inline constexpr int kCmdOwnCallItem = 186;
inline constexpr int kCmdSessMonitorOn = 191;
inline constexpr int kCmdSessMonitorOff = 192;
inline constexpr int kCmdCommandLine = 194;
inline constexpr int kCmdInputLine = 196;
inline constexpr int kCmdConnectToggle = 198;
inline constexpr int kCmdMailboxMenu = 201;
inline constexpr int kCmdRemoteToggle = 203;
inline constexpr int kCmdColTx = 220;
inline constexpr int kCmdColRx = 221;
inline constexpr int kCmdColStatus = 222;
inline constexpr int kCmdStartLog = 225;
inline constexpr int kCmdToEditor = 309;
inline constexpr int kCmdClearBuffer = 357;
inline constexpr int kCmdColLogInfo = 373;
inline constexpr int kCmdColReadMsg = 377;
inline constexpr int kCmdFileSlotItem = 378;
inline constexpr int kCmdCodeTable = 391;
inline constexpr int kCmdCopyQuote = 496;
inline constexpr int kCmdConnectTo = 679;
inline constexpr int kCmdRemoteItem = 798;
inline constexpr int kCmdSplitDefault = 820;
inline constexpr int kCmdSplitHeard = 821;
inline constexpr int kCmdSplitText = 822;
inline constexpr int kCmdBoxRead = 826;
inline constexpr int kCmdBoxAdd = 827;
inline constexpr int kCmdBoxSend = 828;
inline constexpr int kCmdBoxClear = 829;
inline constexpr int kCmdAutoCloseToggle = 831;
inline constexpr int kCmdAutoPopupToggle = 832;
inline constexpr int kCmdColourDialogs = 841;  // the colour items as one (their state)
inline constexpr int kCmdConnectRequest = 842;
inline constexpr int kCmdDisconnectRequest = 843;
inline constexpr int kCmdSevenPlusItem = 922;
inline constexpr int kCmdEchoSettings = 935;
inline constexpr int kCmdSendEditor = 947;
inline constexpr int kCmdMonNewLine = 958;
inline constexpr int kCmdMonHideBin = 959;

// What the connect dialog is given and hands back.
struct ConnectDialogRequest {
    int channel = 0;
    std::vector<std::string> entries;  // of the connect list
    std::string target;                // preselected when an entry builds it
    bool multiPort = false;
    int port = 1;  // 1 or 2
    bool echo = false;
    bool filter = false;  // AQDfilter
    std::string chosen;   // out: the entry
};

// What the commands ask of the window and the GUI.
class ISessionHost {
  public:
    virtual ~ISessionHost() = default;
    // The text (code page 850) onto the clipboard; false when it cannot be had.
    virtual bool PutOnClipboard(std::string_view text) = 0;
    virtual void Repaint(int channel) = 0;
    // The command goes to the control window as it stands.
    virtual void PassToControl(int command) = 0;
    // 27 the command line, 0 the input line without a first character.
    virtual void OpenInput(int firstChar) = 0;
    // The colour dialog; `back` null when the background is not choosable.
    virtual bool ColourDialog(const std::string& title, int32_t& fore, int32_t* back) = 0;
    // The font dialog on a font text "N.Face"; true when a font was chosen.
    virtual bool FontDialog(const std::string& title, std::string& font, int32_t fore,
                            int32_t back) = 0;
    // The window of the channel gets the font.
    virtual void SetWindowFont(int channel, const std::string& font) = 0;
    // The confirmation dialog of a read list (its expansion in and out).
    virtual bool ReadConfirmDialog(int channel, std::string& text, bool& echo) = 0;
    virtual bool CodeTableDialog(int channel, int& codeNr) = 0;
    virtual bool ConnectDialog(ConnectDialogRequest& request) = 0;
    // The short file-name dialog; `name` preset and returned.
    virtual bool FileNameDialog(const std::string& title, const std::string& prompt,
                                std::string& name) = 0;
};

// The state the popup items depend on, as one record (tests fill it).
struct PopupState {
    bool hostmode = false;
    bool inputAllowed = false;
    bool selection = false;
    bool slotFree = true;     // no log or capture holds the channel's file slot
    bool logOpen = false;     // the slot holds a log
    bool logOpening = false;  // a log file dialog is open
    bool link = false;        // LinkState neither 0 nor 16
    int linkState = 0;
    bool connectDialogOpen = false;
    bool inputOpening = false;
    bool sendDialogOpen = false;
    bool editorEmpty = true;
    bool readListEmpty = true;
    bool mailManagerOpen = false;
    bool bellDialogOpen = false, fontDialogOpen = false, colourDialogOpen = false,
         statusDialogOpen = false;
    bool sysPassword = false, userPassword = false;
    int monActSplit = 0;
};

PopupState CurrentPopupState(int channel, bool inputAllowed);
// Whether an item of the popup is enabled; ids without a rule always are.
bool PopupItemEnabled(int id, const PopupState& s);
// The check mark of 203, 831, 832, 958, 959 for the channel.
bool PopupItemChecked(int id, int channel);
// The text of item 198: connect without a link, else disconnect.
int ConnectItemText(bool link);
// The item the popup opens on.
int PopupDefaultItem(int channel, bool selection, bool link);

// Button 3 went down on a cell: the command of its action (settings) for
// the window, 0 when the action is nothing or wants no command. Action 1
// puts the anchor on the cell; 2 and 3, when nothing is selected, select the
// word there first; 4 widens a selection to whole lines (no command).
int Button3Command(int channel, TextBuffer& b, int column, int line);

// The dialog-open flags of the popup rules.
struct SessionDialogFlags {
    bool font = false, colour = false, bells = false, status = false, connect = false;
};
SessionDialogFlags& SessionDialogs();

// The channel's mailbox read list and its line counter.
std::string& ReadListOf(int channel);
int& ReadListCounter(int channel);
// Empties the read list (829 and a disconnect with BoxClearMark).
void ClearReadList(int channel);
// Read marks back to received text up to the cursor line (a disconnect
// with BoxResetCol).
void ClearChannelReadMarks(int channel);

// Whether an entry of the connect list is shown for the port with the filter.
bool ConnectEntryListed(std::string_view entry, int port);
// The node name shown for a port (AQDdigi1, AQDdigi2 for port 2).
std::string PortNodeName(int port);

// A connect from a list (679 with "C CALL..."): noted as our own, stored as
// LastConPath, sent with UserListCEcho.
// RECON: the channel is free and has a connect path to go along again.
bool ReconnectPossible(int channel);
// In hostmode: "c " + the channel's LastConPath on the channel, after its own
// call; false when it cannot be sent.
bool ReconnectChannel(int channel);
void ConnectFromList(int channel, const std::string& command);

// Runs one command in the window of `channel`; false when it is none of
// the commands here (the caller passes it on).
bool RunSessionCommand(int channel, int command, bool inputAllowed, ISessionHost& host);

}  // namespace qv
