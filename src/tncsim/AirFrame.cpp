#include "tncsim/AirFrame.h"

#include <algorithm>
#include <cctype>

namespace tncsim {

bool AirFrame::ViaDone() const {
    return NextVia() < 0;
}

int AirFrame::NextVia() const {
    for (size_t i = 0; i < vias.size(); ++i)
        if (!vias[i].repeated) return static_cast<int>(i);
    return -1;
}

int AirFrame::WireBytes() const {
    // 7 bytes per address, control byte, pid, two FCS bytes and two flags.
    int n = 14 + 7 * static_cast<int>(vias.size()) + 1 + 4;
    if (HasInfo()) n += 1 + static_cast<int>(info.size());
    return n;
}

static const char* KindName(FrameKind k) {
    switch (k) {
        case FrameKind::I:
            return "I";
        case FrameKind::RR:
            return "RR";
        case FrameKind::RNR:
            return "RNR";
        case FrameKind::REJ:
            return "REJ";
        case FrameKind::SABM:
            return "SABM";
        case FrameKind::DISC:
            return "DISC";
        case FrameKind::DM:
            return "DM";
        case FrameKind::UA:
            return "UA";
        case FrameKind::FRMR:
            return "FRMR";
        case FrameKind::UI:
            return "UI";
    }
    return "?";
}

std::string MonitorHeader(const AirFrame& f, int port) {
    std::string h;
    if (port > 0) h += std::to_string(port) + ":";
    h += "fm " + f.src + " to " + f.dst;
    if (!f.vias.empty()) {
        int lastRepeated = -1;
        for (size_t i = 0; i < f.vias.size(); ++i)
            if (f.vias[i].repeated) lastRepeated = static_cast<int>(i);
        h += " via";
        for (size_t i = 0; i < f.vias.size(); ++i) {
            h += " " + f.vias[i].call;
            if (static_cast<int>(i) == lastRepeated) h += "*";
        }
    }
    h += " ctl ";
    h += KindName(f.kind);
    if (f.kind == FrameKind::I) {
        h += static_cast<char>('0' + f.nr);
        h += static_cast<char>('0' + f.ns);
    } else if (f.kind == FrameKind::RR || f.kind == FrameKind::RNR || f.kind == FrameKind::REJ) {
        h += static_cast<char>('0' + f.nr);
    }
    h += f.command ? (f.pf ? '+' : '^') : (f.pf ? '-' : 'v');
    if (f.HasInfo()) {
        static const char kHex[] = "0123456789ABCDEF";
        h += " pid ";
        h += kHex[(f.pid >> 4) & 0x0F];
        h += kHex[f.pid & 0x0F];
    }
    return h;
}

std::string NormCall(const std::string& call) {
    std::string out;
    for (char c : call)
        if (!std::isspace(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // On the air the SSID is a number: N0AAA-0 is N0AAA, N0AAA-05 is N0AAA-5.
    size_t dash = out.find('-');
    if (dash != std::string::npos && dash + 1 < out.size() && out.size() - dash <= 3 &&
        std::all_of(out.begin() + static_cast<long>(dash) + 1, out.end(), ::isdigit)) {
        int ssid = std::stoi(out.substr(dash + 1));
        out.erase(dash);
        if (ssid != 0) out += "-" + std::to_string(ssid);
    }
    return out;
}

std::vector<Via> ReversePath(const std::vector<Via>& vias) {
    std::vector<Via> out;
    for (auto it = vias.rbegin(); it != vias.rend(); ++it) out.push_back({it->call, false});
    return out;
}

std::string CallWithPath(const std::string& call, const std::vector<Via>& vias) {
    std::string s = call;
    if (!vias.empty()) {
        s += " via";
        for (const auto& v : vias) s += " " + v.call;
    }
    return s;
}

AirFrame Refusal(const AirFrame& f) {
    AirFrame dm;
    dm.src = f.dst;
    dm.dst = f.src;
    dm.vias = ReversePath(f.vias);
    dm.kind = FrameKind::DM;
    dm.command = false;
    dm.pf = f.pf;
    return dm;
}

bool WantsDm(const AirFrame& f) {
    if (f.kind == FrameKind::DISC) return true;
    return f.command && f.pf && f.kind != FrameKind::UI && f.kind != FrameKind::SABM;
}

bool ValidCall(const std::string& call) {
    size_t dash = call.find('-');
    std::string base = call.substr(0, dash);
    if (base.empty() || base.size() > 6) return false;
    for (char c : base)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    if (dash == std::string::npos) return true;
    std::string ssid = call.substr(dash + 1);
    if (ssid.empty() || ssid.size() > 2) return false;
    for (char c : ssid)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return std::stoi(ssid) <= 15;
}

bool ParseCallPath(const std::string& text, std::string& call, std::vector<Via>& vias) {
    std::vector<std::string> words;
    std::string w;
    for (char c : text) {
        if (c == ' ' || c == ',' || c == '\t') {
            if (!w.empty()) words.push_back(w);
            w.clear();
        } else {
            w += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    if (!w.empty()) words.push_back(w);
    if (words.empty() || !ValidCall(words[0])) return false;
    for (auto& word : words) word = NormCall(word);
    call = words[0];
    vias.clear();
    if (words.size() == 1) return true;
    // "via" may be left out: "N0QQQ N0BBB" and "N0QQQ,N0BBB" name the same path.
    size_t first = words[1] == "VIA" || words[1] == "V" ? 2 : 1;
    if (words.size() <= first || words.size() - first > 8) return false;
    for (size_t i = first; i < words.size(); ++i) {
        if (!ValidCall(words[i])) return false;
        vias.push_back({words[i], false});
    }
    return true;
}

}  // namespace tncsim
