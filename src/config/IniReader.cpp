// ReadIniChannelAnz, ReadIni and ReadIniWinPos.
#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/IniFile.h"
#include "config/IniLines.h"
#include "config/SettingsTable.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/ResIds.h"
#include "core/ResString.h"

namespace qv {
namespace {

constexpr int kLastSessElement = -1;  // filed under the last 7plLastSess

// One destination of a key: a table row and the array element to write. Global and monitor rows
// use element 0, per-window rows their channel, and LastSess rows a marker that ApplyEntry
// resolves while reading.
struct KeyMatch {
    uint16_t row;    // index into KeyTable(), so matches keep table order
    int8_t element;  // or kLastSessElement
};

// Every key the file may hold, with the rows it matches in table order.
// Built once from the table; per-window keys appear for all channels 1..10.
const std::unordered_map<std::string, std::vector<KeyMatch>>& KeyIndex() {
    // A key that occurs in several rows collects them all in one vector, and the loop over rising
    // row numbers puts them in table order.
    static const auto index = [] {
        std::unordered_map<std::string, std::vector<KeyMatch>> m;
        const auto table = KeyTable();
        for (size_t r = 0; r < table.size(); ++r) {
            const KeyDef& k = table[r];
            const auto row = static_cast<uint16_t>(r);
            switch (k.scope) {
                case KeyScope::Global:
                case KeyScope::Mon:
                    if (k.kind != IniKind::Section) m[k.key].push_back({row, 0});
                    break;
                case KeyScope::Channel:
                    // Starts at 1 because element 0 is used by the monitor rows. The row PosX is
                    // entered as S1PosX for channel 1 and as SAPosX for channel 10.
                    for (int ch = 1; ch < kWindowSlots; ++ch)
                        m[std::string("S") + ChannelDigit(ch) + k.key].push_back(
                            {row, static_cast<int8_t>(ch)});
                    break;
                case KeyScope::MyClChannel:
                    for (int ch = 1; ch < kWindowSlots; ++ch)
                        m[std::string("MyClS") + ChannelDigit(ch)].push_back(
                            {row, static_cast<int8_t>(ch)});
                    break;
                case KeyScope::LastSess:
                    // The element cannot be fixed here: it depends on the 7plLastSess value met
                    // earlier in the file being read.
                    m[k.key].push_back({row, kLastSessElement});
                    break;
            }
        }
        return m;
    }();
    return index;
}

using RowFilter = bool (*)(const KeyDef&);

bool AnyRow(const KeyDef&) {
    return true;
}

// Selects the rows that ReadIniWinPos may change. Channel rows are compared by their bare table
// key, without the S1 to SA prefix, which is why each scope has its own list.
bool PlacementRow(const KeyDef& k) {
    static constexpr std::string_view kGlobal[] = {"CtrlPosX", "CtrlPosY", "CtrlSizX",
                                                   "CtrlSizY", "EdPosX",   "EdPosY",
                                                   "EdSizX",   "EdSizY",   "EdShow"};
    static constexpr std::string_view kMon[] = {"MonPosX", "MonPosY", "MonSizX", "MonSizY",
                                                "MonShow"};
    static constexpr std::string_view kChannel[] = {"PosX", "PosY", "SizX", "SizY", "Show"};
    auto in = [&](auto& list) {
        return std::find(std::begin(list), std::end(list), k.key) != std::end(list);
    };
    switch (k.scope) {
        case KeyScope::Global:
            return in(kGlobal);
        case KeyScope::Mon:
            return in(kMon);
        case KeyScope::Channel:
            return in(kChannel);
        default:
            return false;
    }
}

// Files the value under every row the key matches, in table order; returns
// whether any row matched. Keys are compared exactly, with case.
bool ApplyEntry(Settings& s, const IniEntry& e, int& lastSess, RowFilter filter) {
    const auto& index = KeyIndex();
    const auto it = index.find(std::string(e.key));
    if (it == index.end()) return false;
    bool matched = false;
    for (const KeyMatch& m : it->second) {
        const KeyDef& k = KeyTable()[m.row];
        if (!filter(k)) continue;
        // Set before the checks below, so an ignored key or a value with no element to go to is
        // passed over without being reported as unknown.
        matched = true;
        int element = m.element;
        if (element == kLastSessElement) {
            if (lastSess < 0 || lastSess >= kWindowSlots) continue;  // nowhere to file it
            element = lastSess;
        }
        if (k.kind == IniKind::Ignored) continue;
        if (k.IsInt()) {
            k.setInt(s, element, IniNumber(e.value));
        } else if (e.value.size() > k.width) {
            // A text of exactly k.width bytes is still accepted. A longer one is not shortened but
            // dropped whole, and the setting keeps its former value.
            Ui().MessageBox(std::string(e.value), ResString(kResIniTextTooLong), UiButtons::Ok,
                            UiIcon::Error);
        } else {
            k.setText(s, element, e.value);
        }
        // Read back from the settings after setInt has stored it. With 7plLastSess=3, the LastSess
        // keys on later lines go to element 3, so that line must come before them; a value outside
        // 0..10 makes them be skipped.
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

// Compares only three characters: "#" at index 0, "Q" at 2 and "v" at 6. The length test must come
// first, as it keeps index 6 inside the line.
bool HasHeader(const std::string& line) {
    return line.size() > 6 && line[0] == '#' && line[2] == kIniHeader[2] &&
           line[6] == kIniHeader[6];
}

// The key WriteIni writes last: a file that ends with it was written whole.
std::string_view LastWrittenKey() {
    const auto table = KeyTable();
    // Walks backwards from the end of the table; the decrement inside the test lets row 0 take
    // part without the unsigned index wrapping. If the last real row is a per-window one, the
    // result is empty and IniComplete answers false.
    for (size_t r = table.size(); r-- > 0;) {
        const KeyDef& k = table[r];
        if (k.kind == IniKind::Section || k.kind == IniKind::Ignored) continue;
        if (k.scope == KeyScope::Global || k.scope == KeyScope::Mon ||
            k.scope == KeyScope::LastSess)
            return k.key;
        break;
    }
    return {};
}

}  // namespace

bool IniReadsAsConfig(const std::string& file) {
    IniLineReader in(file);
    std::string line;
    bool end = false;
    return in.ReadLine(line, end) && HasHeader(line);
}

bool IniComplete(const std::string& file) {
    IniLineReader in(file);
    std::string line;
    bool end = false;
    if (!in.ReadLine(line, end) || !HasHeader(line)) return false;
    std::string last;
    bool lastEnded = false;
    while (in.ReadLine(line, end)) {
        // Blank lines at the end do not hide the last entry, but a comment line there counts as
        // the last line and makes the test fail.
        if (line.empty()) continue;
        last = line;
        lastEnded = end;
    }
    const std::string_view key = LastWrittenKey();
    // The line end proves that the last value was not cut off: a file stopping after "12" of "123"
    // has none. The search for "=" is needed because SplitIniLine returns a line without one
    // entirely as key.
    return lastEnded && !key.empty() && SplitIniLine(last).key == key &&
           last.find('=') != std::string::npos;
}

// Needs no check that the file opened, since ReadEntry gives false at once without one. The first
// ChannelAnz line decides: 4 gives 5 slots, while 0 or 11 gives false and leaves the default
// count.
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

// The settings are touched only after the header has passed, so a false result leaves them
// unchanged. Keys absent from the file keep what was set before, which is why StartUp calls
// SetDefaults first.
bool ReadIni(const std::string& file) {
    IniLineReader in(file);
    if (!in.IsOpen()) return false;
    std::string line;
    bool end = false;
    if (!in.ReadLine(line, end) || !HasHeader(line)) return false;
    Settings& s = Cfg();
    // LastSess keys that come before any 7plLastSess line are filed under element 1.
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
    // Only fills the parameter: PlacementRow lets neither 7plLastSess nor the LastSess rows
    // through. Unlike ReadIni, this function does not check the header and does not report unknown
    // keys.
    int lastSess = 1;
    while (in.ReadEntry(line, end)) ApplyEntry(s, SplitIniLine(line), lastSess, PlacementRow);
    ChannelTable& t = Channels();
    // Covers slot 0 too. With 5 slots, 0 to 4 are updated here, while placements read for channels
    // 5 to 10 stay in the settings only.
    for (int ch = 0; ch < t.slotCount; ++ch)
        t.slot[ch].placement = {s.PosX[ch], s.PosY[ch], s.SizX[ch], s.SizY[ch], s.Show[ch]};
    return true;
}

}  // namespace qv
