// The settings of the terminal: one record whose fields are the keys of the
// configuration file (see SettingsKeys.h for the list, its kinds and
// defaults). Per-window keys are arrays of 11 indexed by channel: element 0
// is the monitor window (the `Mon…` key), 1..10 the session windows
// (`S1…` to `SA…`). Keys that are not identifiers carry the prefix `p`
// (`7plPath` is `p7plPath`). Texts hold code page 850 bytes.
//
// Start-up order (main thread, before any window or worker thread):
//   ReadIniChannelAnz(file, slots)  -> ResetChannelTable(slots)     (IniFile.h)
//   SetDefaults(screenWidth, screenHeight)
//   ReadIni(file)                   -> false: first installation
//   InitChannelTableFromSettings()
#pragma once
#include <array>
#include <cstdint>

#include "core/FixedText.h"

namespace qv {

inline constexpr int kWindowSlots = 11;  // monitor + ten session windows
inline constexpr int kMaxBoxPrefixes = 20;
inline constexpr int kBoxPrefixLen = 7;

namespace settings_detail {
using I32 = int32_t;
using U16 = uint16_t;
using S16 = int16_t;
using U8 = uint8_t;
}  // namespace settings_detail

struct Settings {
#define QV_SECTION(comment)
#define QV_INT(kind, field, key, def) settings_detail::kind field = 0;
#define QV_INTR(kind, field, key, rule) settings_detail::kind field = 0;
#define QV_TXT(field, key, n, def, rule) FixedText<n> field;
#define QV_ELEM(kind, field, index, key, def)
#define QV_MON_INT(kind, field, key, def)
#define QV_MON_TXT(field, key, n, def, rule)
#define QV_CH_INT(kind, field, name, d1, d2, dr) \
    std::array<settings_detail::kind, kWindowSlots> field{};
#define QV_CH_TXT(field, name, n, def, rule) std::array<FixedText<n>, kWindowSlots> field;
#define QV_MYCL_TXT(field, n, def) std::array<FixedText<n>, kWindowSlots> field;
#define QV_SESS_INT(kind, field, key, def) std::array<settings_detail::kind, kWindowSlots> field{};
#define QV_SESS_TXT(field, key, n, def) std::array<FixedText<n>, kWindowSlots> field;
#define QV_IGNORE(key)
#define QV_CH_IGNORE(name)
#include "config/SettingsKeys.h"
#undef QV_SECTION
#undef QV_INT
#undef QV_INTR
#undef QV_TXT
#undef QV_ELEM
#undef QV_MON_INT
#undef QV_MON_TXT
#undef QV_CH_INT
#undef QV_CH_TXT
#undef QV_MYCL_TXT
#undef QV_SESS_INT
#undef QV_SESS_TXT
#undef QV_IGNORE
#undef QV_CH_IGNORE

    // Baseline corrections, indexed 2..13 (BaseLnD_02 … BaseLnD_13).
    std::array<int16_t, 14> BaseLnD{};

    // Not in the file: bars 3 and 4 draw without a fill character.
    uint8_t Puls3FillChar = 0;
    uint8_t Puls4FillChar = 0;

    // Derived by ReadIni (and SetDefaults for the tool-bar height).
    int32_t PipeMode = 0;       // SerPortNr == 0: the TNC is reached through TncPipeName
    int32_t ToolBarHeight = 0;  // 2 * ToolBarBorder + 34, or + 22 with small buttons
    std::array<FixedText<kBoxPrefixLen>, kMaxBoxPrefixes> BoxPrefix;
    int32_t BoxPrefixCount = 0;

    // The screen the engine was given (SetDefaults); WriteIni stores it as
    // ScreenResX/ScreenResY.
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
};

// The program's one settings record.
Settings& Cfg();

// Every key to its default, and the tool-bar height. The screen-dependent
// defaults (fonts, small tool buttons, CtxWakeUpDelta) follow the width;
// ScreenResX/ScreenResY become the given size. Paths marked <cwd> start with
// the current directory (the bare name when the whole path would not fit).
void SetDefaults(int screenWidth, int screenHeight);

// The derived values of the settings: pipe mode, tool-bar height, the limits
// of the throughput bars and the V24 priority, the trailing separator of
// UserBmpPath and TempPath, the CR of 7plGenFooter, the mailbox call
// prefixes. ReadIni calls it at the end of the file; dialogs that change one
// of these settings may call it again.
void CompleteSettings(Settings& s);

// Splits a BoxCallPrefix text at blanks and commas into at most 20 prefixes
// of at most 7 characters.
void SplitBoxCallPrefix(Settings& s);

// The start-up finish of the channel table from the settings: own calls
// (a link channel whose MyClS<h> is shorter than 3 characters takes MyClMon),
// placements (width or height 0 gives 10, 10, 440, 250, not shown), buffer
// line counts clamped to 0..10000 (the settings lowered too), maximum packet
// lengths kept to the 1..255 bytes of a frame. A ChannelAnz outside 1..10
// becomes the count in effect, so the next save keeps the channel blocks.
// Runs after ReadIni and ResetChannelTable, for the slots in effect.
void InitChannelTableFromSettings();

}  // namespace qv
