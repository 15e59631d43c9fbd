// The control window's commands as data: which action a WM_COMMAND id
// starts, for which channel, and the resource text of its fly-over help.
#pragma once
#include <cstdint>
#include <span>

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
    OwnCalls,       // the own-calls dialog; the calls go to the TNC's free channels
    Connect,        // post 843 / 842 to the current session window
    GoAway,         // toggle CtxActive 1 <-> 2
    MonPipeToggle,  // close the connected monitor pipe, else start its server
    MapPipeToggle,
    PostToCurrent,  // post `arg` to the current session window
    StartQspy,      // the QSO spy program
    MapViewer,      // tell a running map viewer through the map pipe, else start it
    HelpViewer,     // the help viewer with the last topic
    HelpTopic,      // ask for a topic, then as HelpViewer
    SevenPlusGen,   // the 7PLUS file generator
    SevenPlusInfo,  // the 7PLUS information window
    SoundDialog,
    CaptureSettings,    // the folders and switches of the captures
    PollingTimes,       // the polling-times dialog; XHostMode switched on: command 195
    GraphSettings,      // the throughput-bar settings dialog
    MailManager,        // the mail manager for the current channel, one at a time
    UserList,           // the user-list dialog for the current channel's call
    BoxList,            // the box-list dialog
    ConnectTexts,       // the connect-text dialog
    PhraseEditor,       // the phrase editor, macros as for the current channel
    RemoteSettings,     // the remote-command folders, switches and path level
    SettingsForm,       // a settings dialog of SettingsDialogs
    InfoView,           // a text viewer (HOSTMODE.HLP, logbook, program notice)
    ProgramInfo,        // the version texts
    AnswerLog,          // the TNC's command answers: opened once, refreshed by a second command
    StatusLog,          // the status messages, one window at a time
    ForwardEditor,      // the command goes to the editor window
    TncIniFile,         // choose the TNC start file
    Reconnect,          // connect the current channel again along its LastConPath
    SessionStatusLine,  // switch SessStatEnab: the session windows' status items
};

struct CtrlCommand {
    int id;
    CtrlAction action;
    int channel;  // for the session actions; arg for PostToCurrent
    int help;     // resource text of the help, 0 none
};

// The row of a command id, or null for ids the control window ignores.
const CtrlCommand* FindCtrlCommand(int id);
// Every row, by id.
std::span<const CtrlCommand> CtrlCommands();

// Command id that shows the session window of a channel (F-key ids).
int ShowSessionCommand(int channel);
int HideSessionCommand(int channel);
// The command ids that code names; the table rows hold the rest.
inline constexpr int kCmdShowMonitor = 55;  // the monitor button
inline constexpr int kCmdShowEditor = 56;   // the editor button
inline constexpr int kCmdSaveBuffers = 102;
inline constexpr int kCmdSaveSettings = 113;
inline constexpr int kCmdActivateEditor = 121;  // F12
inline constexpr int kCmdHideEditor = 122;
inline constexpr int kCmdActivateMonitor = 124;  // F11, Alt+M
inline constexpr int kCmdHideMonitor = 125;
inline constexpr int kCmdBringCurrent = 140;  // Tab
inline constexpr int kCmdRefreshMonitor = 160;
inline constexpr int kCmdRefreshSession = 160;  // + channel
inline constexpr int kCmdPortSettings = 181;
inline constexpr int kCmdReopenPort = 182;
inline constexpr int kCmdMonitorOn = 191;
inline constexpr int kCmdMonitorOff = 192;
inline constexpr int kCmdHostmodeCheck = 193;
inline constexpr int kCmdHostmodeResync = 195;
inline constexpr int kCmdQuitKey = 223;  // Alt+F4
inline constexpr int kCmdHostmodeStart = 351;
inline constexpr int kCmdConnect = 436;
inline constexpr int kCmdQuit = 440;
inline constexpr int kCmdMonPipeToggle = 490;
inline constexpr int kCmdMapPipeToggle = 491;
inline constexpr int kCmdGoAway = 570;
inline constexpr int kCmdShowMheard = 821;
inline constexpr int kCmdChannelButton = 2030;  // + channel - 1, channels 1 to 10
inline constexpr int kCmdClearMheard = 2132;
// The window menu's arrangements (types 1 to 3 of the arrangement).
inline constexpr int kCmdArrangeTiles = 9001;
inline constexpr int kCmdArrangeStack = 9002;
inline constexpr int kCmdArrangeCascade = 9003;
inline constexpr int kCmdSoundDialog = 9010;      // the sound settings dialog
inline constexpr int kCmdCaptureSettings = 9011;  // the capture settings dialog
inline constexpr int kCmdConnectTexts = 9012;     // the connect-text dialog
inline constexpr int kCmdPhraseEditor = 9013;     // the phrase editor
inline constexpr int kCmdRemoteSettings = 9014;   // the remote-command settings dialog
// What a right click on the client starts, by where it falls.
inline constexpr int kCmdToolBarSettings = 354;
inline constexpr int kCmdBottomLineSettings = 369;
inline constexpr int kCmdGraphSettings = 948;
inline constexpr int kCmdPollingTimes = 199;       // Alt+G
inline constexpr int kCmdSessionStatusLine = 200;  // checked while SessStatEnab is on
inline constexpr int kCmdClientClick = 212;        // elsewhere, and a double click
// The tool bar's SENDFILE and FLOSKEL, also in the tools menu.
inline constexpr int kCmdSendFileCurrent = 431;
inline constexpr int kCmdPhrasesCurrent = 449;
inline constexpr int kCmdStartQspy = 116;
inline constexpr int kCmdMapViewer = 118;
inline constexpr int kCmdHelpViewer = 434;
inline constexpr int kCmdHelpTopic = 376;
inline constexpr int kCmdSevenPlusGen = 575;
inline constexpr int kCmdSevenPlusInfo = 435;
inline constexpr int kCmdMailManagerMenu = 441;
inline constexpr int kCmdBoxReadTool = 437;  // posts 826 to the current session window

// The settings and information dialogs.
inline constexpr int kCmdWindowPositions = 119;
inline constexpr int kCmdSpySettings = 117;
inline constexpr int kCmdMapSettings = 141;
inline constexpr int kCmdLogbookMenu = 114;
inline constexpr int kCmdLogbook = 446;
inline constexpr int kCmdBufferSettings = 174;
inline constexpr int kCmdStatusLog = 175;
inline constexpr int kCmdInputSettings = 176;
inline constexpr int kCmdAnswerLog = 187;
inline constexpr int kCmdQrvSettings = 188;
inline constexpr int kCmdColourSettings = 189;
inline constexpr int kCmdSessionSettings = 202;
inline constexpr int kCmdProgramInfo = 211;
inline constexpr int kCmdHostmodeHelp = 213;
inline constexpr int kCmdNotice = 214;
inline constexpr int kCmdMheardSettings = 226;
inline constexpr int kCmdMainInfo = 433;
inline constexpr int kCmdPicSettings = 450;
inline constexpr int kCmdHtmlSettings = 451;
inline constexpr int kCmdMailBakeSettings = 535;
inline constexpr int kCmdQuoteSettings = 644;
inline constexpr int kCmdParserSettings = 797;
inline constexpr int kCmdPasswordSettings = 823;
inline constexpr int kCmdAutoQrg = 921;
inline constexpr int kCmdBoxReaderSettings = 941;
inline constexpr int kCmdMultiPortSettings = 951;
inline constexpr int kCmdInfoBoxSettings = 953;
inline constexpr int kCmdMailSaveSettings = 966;
inline constexpr int kCmdTncIniFile = 352;
inline constexpr int kCmdUserList = 111;
inline constexpr int kCmdBoxList = 445;
// Tool-bar and menu commands on the current channel, and second ids.
inline constexpr int kCmdLogFileTool = 432;
inline constexpr int kCmdCopyBlockTool = 438;
inline constexpr int kCmdBoxReadMenu = 439;
inline constexpr int kCmdStartQspyTool = 442;
inline constexpr int kCmdCopyClipTool = 443;
inline constexpr int kCmdCopyQuoteTool = 444;
inline constexpr int kCmdSendPassSys = 447;
inline constexpr int kCmdSendPassUser = 448;
inline constexpr int kCmdFontLarger = 572;
inline constexpr int kCmdFontSmaller = 573;
inline constexpr int kCmdMapViewerTool = 538;
inline constexpr int kCmdHelpIndex = 374;
inline constexpr int kCmdHelpKeys = 375;
inline constexpr int kCmdSevenPlusGenMenu = 218;
inline constexpr int kCmdMailManagerKey = 924;
inline constexpr int kCmdSevenPlusInfoKey = 922;
inline constexpr int kCmdReconnect = 574;
inline constexpr int kEdCmdOpenId = 110;          // forwarded to the editor
inline constexpr int kCmdButton3Settings = 9015;  // the third mouse button
inline constexpr int kCmdEchoDialog = 935;        // a channel window's, for its channel

// Button command of a channel.
inline int ChannelButtonCommand(int channel) {
    return kCmdChannelButton + channel - 1;
}
// The channel of a button command, 0 for any other id.
inline int ChannelOfButtonCommand(int id) {
    return id >= kCmdChannelButton && id < kCmdChannelButton + 10 ? id - kCmdChannelButton + 1 : 0;
}

}  // namespace qv
