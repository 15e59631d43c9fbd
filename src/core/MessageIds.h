// Window message numbers shared between the engine and the windows.
#pragma once
#include <cstdint>

namespace qv {

inline constexpr uint32_t WM_USER = 4096;
inline constexpr uint32_t WM_COMMAND = 0x0020;  // mp1 = command id
inline constexpr uint32_t WM_READ_RBUF = WM_USER + 2;
inline constexpr uint32_t WM_SYNC_STEP = WM_USER + 4;
inline constexpr uint32_t WM_QRV_HIT = WM_USER + 6;
inline constexpr uint32_t WM_OPEN_INPUT = WM_USER + 7;
inline constexpr uint32_t WM_XFER_CHANGED = WM_USER + 107;
inline constexpr uint32_t WM_PLAY_WAVE = WM_USER + 108;

// Notices of our own to the GUI that stand in for direct window calls of
// the original (title, status line, label texts changed). mp1 = channel.
inline constexpr uint32_t WM_QV_TITLE = WM_USER + 200;          // control window title (status msg)
inline constexpr uint32_t WM_QV_CHANNEL_STATE = WM_USER + 201;  // call label, title, status line
// A child program has ended (the reaper): mp1 = its handle, mp2 = exit code.
inline constexpr uint32_t WM_APPTERMINATENOTIFY = WM_USER + 210;
// Viewers that a worker thread asked for wait to be started on the main thread.
inline constexpr uint32_t WM_QV_START_VIEWERS = WM_USER + 211;
// Something the main timer paces may be due now (V24Thread, the remote
// thread): the sleeping timer plans its next tick again.
inline constexpr uint32_t WM_QV_TIMER_WAKE = WM_USER + 212;

// WM_COMMAND ids posted by the V24 thread.
inline constexpr uint32_t kCmdAnswerLogged = 187;
inline constexpr uint32_t kCmdHostmodeReached = 193;
inline constexpr uint32_t kCmdTncLost = 195;
inline constexpr uint32_t kCmdResyncFailed = 351;
inline constexpr uint32_t kCmdNewMail = 139;
// The own-calls dialog (the menu's command too): a start without an own call.
inline constexpr uint32_t kCmdOwnCalls = 186;
// Posted to a session window: send the channel's group list.
inline constexpr uint32_t kCmdSendGroupList = 978;

}  // namespace qv
