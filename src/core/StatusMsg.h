// The status log. Off unless /MSG was given; then every StatusMsg sets the
// control window's title to "Quorvalink/2 - <text> (<code>)" and appends the
// line "hh:mm:ss <text> (<code>)\n" to the log file ("QVLK.MSG" in the
// current directory; opened for appending per message without following a
// link, one thread at a time). When the file cannot be opened only the title
// changes. A message that repeats the one written last (same text, same
// code) is not written again but counted: "hh:mm:ss <text> (<code>)
// repeated <n> times" follows when another message comes, at
// FlushStatusLog, and at least every kStatusRepeatFlushMs while it goes
// on, so no fault fills the disk through the log.
//
// The title reaches the control window as a posted WM_QV_TITLE (never
// blocks, callable from every thread, V24Thread included): mp1 = 1 when the
// title shows a status (the control window restores its own title later),
// 0 for other titles (DebugTitle); mp2 unused. The text itself waits in a
// slot: the receiver calls TakeTitleText() and gets the latest one, so a
// dropped or late post frees nothing and leaks nothing.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace qv {

inline constexpr int64_t kStatusRepeatFlushMs = 60000;

void StatusMsg(std::string_view text, int code);

// Writes a pending repeat count (at the end, and before the log moves).
void FlushStatusLog();

// The /MSG switch.
void SetStatusMsgEnabled(bool on);
bool StatusMsgEnabled();

// The log file; default "QVLK.MSG".
void SetStatusLogPath(const std::string& path);
const std::string& StatusLogPath();

// Start-up with /MSG: an existing log becomes "QVLK_MSG.BAK" (the log's
// name with "_MSG.BAK" in place of ".MSG"); one generation is kept.
void BackupStatusLog();

// The latest title text posted with WM_QV_TITLE (code page 850).
std::string TakeTitleText();

// Sets the control window's title to "DEBUG int: <n>".
void DebugTitle(int n);

// Sees every status message, also without /MSG (tests, diagnostics). Pass
// an empty function to remove it.
void SetStatusMsgObserver(std::function<void(std::string_view, int)> observer);

}  // namespace qv
