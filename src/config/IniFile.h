// The configuration file QVLK.INI (QVLK1.INI … QVLK3.INI with /INI1 … /INI3).
//
// Format (code page 850, CR LF; LF alone and CR alone are read too):
//   # Quorvalink/2 Konfigurationsdatei          header, checked by ReadIni
//   Version=1.3.1997  (ß-V 0.530w)              ß is byte E1
//   <empty line>
//   # Steuerfenster                             a section comment
//   CtrlPosX=0                                  key=value, no blanks around "="
//   …
// Sections and keys follow the key table (SettingsKeys.h) in its order; the
// per-window keys of channels 1..ChannelAnz form blocks "# Kanal <n>" with
// the keys prefixed "S1" … "S9", "SA". Integers are decimal (unsigned for
// unsigned 16- and 8-bit settings); 7plGenFooter keeps its CRs as byte 0x13.
//
// All four run on the main thread; message boxes go through Ui() with
// code page 850 texts.
#pragma once
#include <functional>
#include <string>

#include "config/Settings.h"

namespace qv {

inline constexpr const char* kIniHeader = "# Quorvalink/2 Konfigurationsdatei";
inline constexpr const char* kVersionText = "1.3.1997  (\xE1-V 0.530w)";

// The file chosen at start-up; default "QVLK.INI".
void SetIniFileName(const std::string& name);
const std::string& IniFileName();

// Looks only for ChannelAnz. True when the file opened, the key was found
// and its value is 1..10; slotCount is then the value + 1, else 5.
bool ReadIniChannelAnz(const std::string& file, int& slotCount);

// Reads the whole file over the current settings of Cfg(). False when the
// file cannot be opened or does not start with the header (the settings
// keep what they had: a first installation). Unknown keys and overlong
// texts are reported with a message box each; reading goes on.
bool ReadIni(const std::string& file);

// Re-reads only the window placements (control, monitor, channels 1..10,
// editor) into Cfg(), and the placements of the slots in effect into the
// channel table. The caller then moves the windows. False when the file
// cannot be opened.
bool ReadIniWinPos(const std::string& file);

// Writes the whole file from Cfg(); with BackupIni the old file becomes
// the backup (last character of the name replaced by "$", QVLK.IN$).
// The text is written to "<file>.new" first and renamed over the file when
// it is complete (core/ReplaceFile), so a complete file is there at every
// instant. When it cannot be created or written, a message box says so,
// the old file stays as it was and the result is false. A file there that
// does not read as a configuration is replaced only when the user answers
// Yes. Before writing it calls the capture installed below.
bool WriteIni(const std::string& file);

// The GUI's part of WriteIni: take the live state of the windows into the
// settings (control window restored, its position, size and fonts —
// CtrlFntBottom only when FlyHelpMode is 2 —, monitor, session and editor
// placements with Show 8 or 0, editor colours and font). Channels without
// a window keep what they have. Empty: the settings are written as stored.
using IniCapture = std::function<void(Settings&)>;
void SetIniCapture(IniCapture capture);

// The file opens and its first line is the header (any line end).
bool IniReadsAsConfig(const std::string& file);
// It reads as a configuration and ends with the line WriteIni writes last.
bool IniComplete(const std::string& file);

// At start-up, when there is nothing under file: a complete "<file>.new"
// (a save stopped before its last step) or backup (IniBackupName) takes its
// place, with a status message and a timed box saying which. True when it
// recovered.
bool RecoverIni(const std::string& file);

// The backup name of a configuration file: its last character becomes "$".
std::string IniBackupName(const std::string& file);

}  // namespace qv
