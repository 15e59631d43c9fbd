// The key table as data: one row per section comment or key, in file order.
// SetDefaults, ReadIni, ReadIniWinPos and WriteIni all walk it.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "config/Settings.h"

namespace qv {

enum class IniKind : uint8_t { Section, I32, U16, S16, U8, Text, Ignored };

enum class KeyScope : uint8_t {
    Global,       // one value
    Mon,          // element 0 of a per-window array, key as written
    Channel,      // elements 1..10, key "S<h>" + name
    MyClChannel,  // elements 1..10, key "MyClS<h>"
    LastSess,     // the element named by the last 7plLastSess line
};

enum class DefaultRule : uint8_t {
    Plain,
    Cwd,           // current directory in front of the default
    FontEd,        // "6.System VIO" above 1000 pixels, else "4.System VIO"
    FontStd,       // "10.System VIO" / "6.System VIO"
    FontSessMenu,  // "10.System VIO" / "4.System VIO"
    SmallButton,   // 1 below 1000 pixels
    WakeUp,        // screen width / 10
    ScreenX,       // screen width; written as the current screen
    ScreenY,       // screen height; written as the current screen
    Footer,        // CR kept as byte 0x13 in the file
};

struct KeyDef {
    IniKind kind;
    KeyScope scope;
    DefaultRule rule;
    uint16_t width;       // maximum text length
    const char* key;      // the key; the name after "S<h>" for Channel; the comment for Section
    int32_t def[3];       // integer default: global/Mon in [0]; Channel for 1, 2, 3..10
    const char* textDef;  // text default
    int64_t (*getInt)(Settings&, int element);
    void (*setInt)(Settings&, int element, int64_t value);  // keeps the low bits
    std::string_view (*getText)(Settings&, int element);
    void (*setText)(Settings&, int element, std::string_view value);

    bool IsInt() const {
        return kind == IniKind::I32 || kind == IniKind::U16 || kind == IniKind::S16 ||
               kind == IniKind::U8;
    }
};

std::span<const KeyDef> KeyTable();

// Number of key rows (sections excluded).
int KeyCount();

// The hexadecimal channel digit of the per-window keys: 1..9, then A.
char ChannelDigit(int channel);

}  // namespace qv
