#include "config/Settings.h"

#include <algorithm>
#include <string>

#include "config/SettingsTable.h"
#include "core/ChannelTable.h"
#include "core/FileOps.h"

namespace qv {
namespace {

int32_t ChannelDefault(const KeyDef& k, int ch) {
    return ch == 1 ? k.def[0] : ch == 2 ? k.def[1] : k.def[2];
}

std::string TextDefault(const KeyDef& k, int width, const std::string& cwd) {
    const bool wide = width > 1000;
    switch (k.rule) {
        case DefaultRule::Cwd: {
            // The working directory never changes during the run, so the bare
            // name is the same place when the full path would not fit.
            std::string full = cwd + k.textDef;
            return full.size() <= k.width ? full : std::string(k.textDef);
        }
        case DefaultRule::FontEd:
            return wide ? "6.System VIO" : "4.System VIO";
        case DefaultRule::FontStd:
            return wide ? "10.System VIO" : "6.System VIO";
        case DefaultRule::FontSessMenu:
            return wide ? "10.System VIO" : "4.System VIO";
        default:
            return k.textDef;
    }
}

int64_t IntDefault(const KeyDef& k, int width, int height) {
    switch (k.rule) {
        case DefaultRule::SmallButton:
            return width < 1000 ? 1 : 0;
        case DefaultRule::WakeUp:
            return width / 10;
        case DefaultRule::ScreenX:
            return width;
        case DefaultRule::ScreenY:
            return height;
        default:
            return k.def[0];
    }
}

void SetDefault(Settings& s, const KeyDef& k, int element, int64_t value, const std::string& text) {
    if (k.IsInt()) {
        k.setInt(s, element, value);
    } else if (k.kind == IniKind::Text) {
        k.setText(s, element, text);
    }
}

void StripOneSeparator(std::string_view v, auto& field) {
    if (v.size() > 1 && (v.back() == '\\' || v.back() == '/')) field = v.substr(0, v.size() - 1);
}

}  // namespace

Settings& Cfg() {
    static Settings s;
    return s;
}

void SetDefaults(int screenWidth, int screenHeight) {
    Settings& s = Cfg();
    s = Settings{};
    s.screenWidth = screenWidth;
    s.screenHeight = screenHeight;
    const std::string cwd = CurrentDir();
    // Channel rows first: element 0 of a channel-only array takes the
    // channel-1 default; the Mon rows then set element 0 where they exist.
    for (const KeyDef& k : KeyTable()) {
        if (k.scope != KeyScope::Channel && k.scope != KeyScope::MyClChannel) continue;
        if (k.kind == IniKind::Ignored) continue;
        const std::string text = TextDefault(k, screenWidth, cwd);
        for (int ch = 0; ch < kWindowSlots; ++ch)
            SetDefault(s, k, ch, ChannelDefault(k, ch == 0 ? 1 : ch), text);
    }
    for (const KeyDef& k : KeyTable()) {
        if (k.scope == KeyScope::Channel || k.scope == KeyScope::MyClChannel) continue;
        if (k.kind == IniKind::Section || k.kind == IniKind::Ignored) continue;
        const std::string text = TextDefault(k, screenWidth, cwd);
        const int64_t value = IntDefault(k, screenWidth, screenHeight);
        if (k.scope == KeyScope::LastSess) {
            for (int ch = 0; ch < kWindowSlots; ++ch) SetDefault(s, k, ch, value, text);
        } else {
            SetDefault(s, k, 0, value, text);
        }
    }
    s.ToolBarHeight = 2 * s.ToolBarBorder + (s.ToolButtonSmall == 1 ? 22 : 34);
    SplitBoxCallPrefix(s);
    s.PipeMode = s.SerPortNr == 0;
}

void SplitBoxCallPrefix(Settings& s) {
    s.BoxPrefixCount = 0;
    for (auto& p : s.BoxPrefix) p.clear();
    std::string_view text = s.BoxCallPrefix.view();
    size_t i = 0;
    while (i < text.size() && s.BoxPrefixCount < kMaxBoxPrefixes) {
        while (i < text.size() && (text[i] == ' ' || text[i] == ',')) ++i;
        size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != ',') ++i;
        if (i > start)
            s.BoxPrefix[s.BoxPrefixCount++] =
                text.substr(start, std::min<size_t>(i - start, kBoxPrefixLen));
    }
}

void CompleteSettings(Settings& s) {
    s.PipeMode = s.SerPortNr == 0;
    s.ToolBarHeight = 2 * s.ToolBarBorder + (s.ToolButtonSmall == 1 ? 22 : 34);
    for (uint16_t* cps : {&s.Puls1MaxCps, &s.Puls2MaxCps, &s.Puls3MaxCps, &s.Puls4MaxCps})
        *cps = std::max<uint16_t>(*cps, 10);
    s.PulsTimer = std::max<uint16_t>(s.PulsTimer, 1);
    StripOneSeparator(s.UserBmpPath.str(), s.UserBmpPath);
    StripOneSeparator(s.TempPath.str(), s.TempPath);
    s.V24PrioClass = std::min(s.V24PrioClass, 4);
    s.V24PrioDelta = std::clamp(s.V24PrioDelta, -31, 31);
    std::string footer = s.p7plGenFooter.str();
    std::replace(footer.begin(), footer.end(), '\x13', '\r');
    s.p7plGenFooter = footer;
    SplitBoxCallPrefix(s);
}

void InitChannelTableFromSettings() {
    Settings& s = Cfg();
    ChannelTable& t = Channels();
    const int slots = t.slotCount;
    // The count for the next start stays what is in effect when the file
    // held none that could be used.
    if (s.ChannelAnz < 1 || s.ChannelAnz > 10) s.ChannelAnz = static_cast<uint16_t>(slots - 1);
    for (int ch = 0; ch < slots; ++ch) {
        ChannelSlot& slot = t.slot[ch];
        if (ch > 0 && s.MyCl[ch].size() < 3) s.MyCl[ch] = s.MyCl[0].view();
        slot.ownCall = s.MyCl[ch].view();
        if (ch > 0 && (s.SizX[ch] == 0 || s.SizY[ch] == 0)) {
            s.PosX[ch] = 10;
            s.PosY[ch] = 10;
            s.SizX[ch] = 440;
            s.SizY[ch] = 250;
            s.Show[ch] = 0;
        }
        slot.placement = {s.PosX[ch], s.PosY[ch], s.SizX[ch], s.SizY[ch], s.Show[ch]};
        s.BufSize[ch] = std::clamp(s.BufSize[ch], 0, kMaxBufLines);
        slot.bufLines = s.BufSize[ch];
        // A frame carries 1..255 bytes.
        slot.maxPacketLength = std::clamp<uint16_t>(s.PacLen[ch], 1, 255);
    }
}

}  // namespace qv
