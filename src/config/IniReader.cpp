// ReadIniChannelAnz, ReadIni and ReadIniWinPos.
#include <algorithm>
#include <cstring>
#include <string>

#include "config/IniFile.h"
#include "config/IniLines.h"
#include "config/SettingsTable.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/ResIds.h"
#include "core/ResString.h"

namespace qv {
namespace {

constexpr int kNoMatch = -1;
constexpr int kDropped = -2;  // matched, but nowhere to file it

int ChannelOfDigit(char c) {
    if (c >= '1' && c <= '9') return c - '0';
    return c == 'A' ? 10 : 0;
}

// The element a key addresses in a row, kNoMatch, or kDropped.
int MatchRow(const KeyDef& k, std::string_view key, int lastSess) {
    switch (k.scope) {
        case KeyScope::Global:
        case KeyScope::Mon: return key == k.key ? 0 : kNoMatch;
        case KeyScope::Channel: {
            const size_t n = std::strlen(k.key);
            if (key.size() != n + 2 || key[0] != 'S' || key.substr(2) != k.key) return kNoMatch;
            int ch = ChannelOfDigit(key[1]);
            return ch ? ch : kNoMatch;
        }
        case KeyScope::MyClChannel: {
            if (key.size() != 6 || key.substr(0, 5) != "MyClS") return kNoMatch;
            int ch = ChannelOfDigit(key[5]);
            return ch ? ch : kNoMatch;
        }
        case KeyScope::LastSess:
            if (key != k.key) return kNoMatch;
            return lastSess >= 0 && lastSess < kWindowSlots ? lastSess : kDropped;
    }
    return kNoMatch;
}

using RowFilter = bool (*)(const KeyDef&);

bool AnyRow(const KeyDef&) { return true; }

bool PlacementRow(const KeyDef& k) {
    static constexpr std::string_view kGlobal[] = {"CtrlPosX", "CtrlPosY", "CtrlSizX", "CtrlSizY", "EdPosX",
                                                   "EdPosY",   "EdSizX",   "EdSizY",   "EdShow"};
    static constexpr std::string_view kMon[] = {"MonPosX", "MonPosY", "MonSizX", "MonSizY", "MonShow"};
    static constexpr std::string_view kChannel[] = {"PosX", "PosY", "SizX", "SizY", "Show"};
    auto in = [&](auto& list) { return std::find(std::begin(list), std::end(list), k.key) != std::end(list); };
    switch (k.scope) {
        case KeyScope::Global: return in(kGlobal);
        case KeyScope::Mon: return in(kMon);
        case KeyScope::Channel: return in(kChannel);
        default: return false;
    }
}

// Files the value under every row the key matches, in table order; returns
// whether any row matched.
bool ApplyEntry(Settings& s, const IniEntry& e, int& lastSess, RowFilter filter) {
    bool matched = false;
    for (const KeyDef& k : KeyTable()) {
        if (k.kind == IniKind::Section || !filter(k)) continue;
        const int element = MatchRow(k, e.key, lastSess);
        if (element == kNoMatch) continue;
        matched = true;
        if (element == kDropped || k.kind == IniKind::Ignored) continue;
        if (k.IsInt()) {
            k.setInt(s, element, IniNumber(e.value));
        } else if (e.value.size() > k.width) {
            Ui().MessageBox(std::string(e.value), ResString(kResIniTextTooLong), UiButtons::Ok, UiIcon::Error);
        } else {
            k.setText(s, element, e.value);
        }
        if (k.key == std::string_view("7plLastSess")) lastSess = s.p7plLastSess;
    }
    return matched;
}

void ReportUnknown(const std::string& line, bool hadLineEnd) {
    std::string text = ResString(kResIniUnknownKey);
    text += ":\n\n";
    text += line;
    if (hadLineEnd) text += '\n';
    text += "\n\n";
    Ui().MessageBox(ResString(kResIniReadCaption), text, UiButtons::Ok, UiIcon::Error);
}

bool HasHeader(const std::string& line) {
    return line.size() > 6 && line[0] == '#' && line[2] == kIniHeader[2] && line[6] == kIniHeader[6];
}

}  // namespace

bool ReadIniChannelAnz(const std::string& file, int& slotCount) {
    slotCount = kDefaultSlots;
    IniLineReader in(file);
    std::string line;
    bool end = false;
    while (in.ReadEntry(line, end)) {
        IniEntry e = SplitIniLine(line);
        if (e.key != "ChannelAnz") continue;
        int64_t n = IniNumber(e.value);
        if (n < 1 || n > 10) return false;
        slotCount = static_cast<int>(n) + 1;
        return true;
    }
    return false;
}

bool ReadIni(const std::string& file) {
    IniLineReader in(file);
    if (!in.IsOpen()) return false;
    std::string line;
    bool end = false;
    if (!in.ReadLine(line, end) || !HasHeader(line)) return false;
    Settings& s = Cfg();
    int lastSess = 1;
    while (in.ReadEntry(line, end)) {
        if (!ApplyEntry(s, SplitIniLine(line), lastSess, AnyRow)) ReportUnknown(line, end);
    }
    CompleteSettings(s);
    return true;
}

bool ReadIniWinPos(const std::string& file) {
    IniLineReader in(file);
    if (!in.IsOpen()) return false;
    Settings& s = Cfg();
    std::string line;
    bool end = false;
    int lastSess = 1;
    while (in.ReadEntry(line, end)) ApplyEntry(s, SplitIniLine(line), lastSess, PlacementRow);
    ChannelTable& t = Channels();
    for (int ch = 0; ch < t.slotCount; ++ch)
        t.slot[ch].placement = {s.PosX[ch], s.PosY[ch], s.SizX[ch], s.SizY[ch], s.Show[ch]};
    return true;
}

}  // namespace qv
