/*
 * Translates between AirFrame values and AX.25 byte strings. Encoding and decoding walk the same
 * layout: addresses, control byte, then pid and information where the frame kind has them. The
 * lowest bit of an address's SSID byte ends the address list: PutAddress sets it on the last
 * address, and GetAddress reports it to steer the digipeater loop. Both directions share one table
 * of U control bytes. Nothing is kept between calls, but a failed decode can leave the output
 * frame partly filled.
 */
#include "tncsim/Ax25Codec.h"

#include <cctype>
#include <cstdint>

namespace tncsim {

namespace {

constexpr size_t kAddrLen = 7;
constexpr uint8_t kCrBit = 0x80;  // C bit of destination and source, H bit of a digipeater
constexpr uint8_t kExtBit = 0x01;
constexpr uint8_t kSsidReserved = 0x60;
constexpr uint8_t kPfBit = 0x10;

// Control bytes of the U frames (poll/final bit cleared).
struct UKind {
    uint8_t ctl;
    FrameKind kind;
};
constexpr UKind kUKinds[] = {
    {0x2F, FrameKind::SABM}, {0x43, FrameKind::DISC}, {0x0F, FrameKind::DM},
    {0x63, FrameKind::UA},   {0x87, FrameKind::FRMR}, {0x03, FrameKind::UI},
};
// Supervisory frames: bits 2-3 of the control byte.
constexpr FrameKind kSKinds[] = {FrameKind::RR, FrameKind::RNR, FrameKind::REJ};

// Appends seven bytes, or nothing when the call is not valid. For "N0AAA-2" the characters are
// "N0AAA " shifted left by one bit, and the SSID byte without flags is 0x60 | 2 << 1 = 0x64.
// ValidCall has to come first: its SSID range of 0 to 15 keeps the shifted number clear of the
// flag bits.
bool PutAddress(std::string& out, const std::string& call, bool bit7, bool last) {
    if (!ValidCall(call)) return false;
    size_t dash = call.find('-');
    std::string base = call.substr(0, dash);
    int ssid = dash == std::string::npos ? 0 : std::stoi(call.substr(dash + 1));
    for (size_t i = 0; i < 6; ++i) {
        char c = i < base.size()
                     ? static_cast<char>(std::toupper(static_cast<unsigned char>(base[i])))
                     : ' ';
        out += static_cast<char>(static_cast<uint8_t>(c) << 1);
    }
    auto b = static_cast<uint8_t>(kSsidReserved | (ssid << 1));
    if (bit7) b |= kCrBit;
    if (last) b |= kExtBit;
    out += static_cast<char>(b);
    return true;
}

// The caller must pass at least seven bytes. A blank may only be followed by blanks, so "N0 AA" is
// refused. SSID 0 yields the bare call, which means "N0AAA-0" comes back from a round trip as
// "N0AAA".
bool GetAddress(std::string_view a, std::string& call, bool& bit7, bool& last) {
    std::string base;
    bool padding = false;
    for (size_t i = 0; i < 6; ++i) {
        auto b = static_cast<uint8_t>(a[i]);
        if (b & kExtBit) return false;  // the end mark belongs in the SSID byte only
        char c = static_cast<char>(b >> 1);
        if (c == ' ') {
            padding = true;
            continue;
        }
        // Calls on the air are upper case letters and digits, blank-padded at the end.
        bool letter = c >= 'A' && c <= 'Z', digit = c >= '0' && c <= '9';
        if (padding || !(letter || digit)) return false;
        base += c;
    }
    if (base.empty()) return false;
    auto s = static_cast<uint8_t>(a[6]);
    int ssid = (s >> 1) & 0x0F;
    bit7 = (s & kCrBit) != 0;
    last = (s & kExtBit) != 0;
    call = ssid ? base + "-" + std::to_string(ssid) : base;
    return true;
}

bool Fail(std::string* why, const char* text) {
    if (why) *why = text;
    return false;
}

}  // namespace

uint8_t Ax25Control(const AirFrame& f) {
    uint8_t ctl = 0;
    const uint8_t pf = f.pf ? kPfBit : 0;
    switch (f.kind) {
        case FrameKind::I:
            ctl = static_cast<uint8_t>(((f.nr & 7) << 5) | pf | ((f.ns & 7) << 1));
            break;
        case FrameKind::RR:
        case FrameKind::RNR:
        case FrameKind::REJ: {
            int s = f.kind == FrameKind::RR ? 0 : f.kind == FrameKind::RNR ? 1 : 2;
            // The low bits 01 mark a supervisory frame, and s must match the order of kSKinds,
            // which the decoder indexes with it. REJ with nr 3 gives 0x60 | 0x08 | 0x01 = 0x69.
            ctl = static_cast<uint8_t>(((f.nr & 7) << 5) | pf | (s << 2) | 0x01);
            break;
        }
        default:
            for (const auto& u : kUKinds)
                if (u.kind == f.kind) ctl = static_cast<uint8_t>(u.ctl | pf);
    }
    return ctl;
}

std::string EncodeAx25(const AirFrame& f) {
    if (f.vias.size() > kAx25MaxVias) return {};
    std::string out;
    // Version 2: a command has the destination's C bit set, a response the source's.
    if (!PutAddress(out, f.dst, f.command, false) ||
        !PutAddress(out, f.src, !f.command, f.vias.empty()))
        return {};
    for (size_t i = 0; i < f.vias.size(); ++i)
        if (!PutAddress(out, f.vias[i].call, f.vias[i].repeated, i + 1 == f.vias.size())) return {};
    out += static_cast<char>(Ax25Control(f));
    if (f.HasInfo()) out += static_cast<char>(f.pid & 0xFF);
    if (f.HasInfo() || f.kind == FrameKind::FRMR) out += f.info;
    return out;
}

bool DecodeAx25(std::string_view bytes, AirFrame& f, std::string* why) {
    f = AirFrame{};
    if (bytes.size() < 2 * kAddrLen + 1) return Fail(why, "too short");
    bool dstC = false, srcC = false, last = false;
    // An end mark on the destination is an error, because a source address must follow.
    if (!GetAddress(bytes.substr(0, kAddrLen), f.dst, dstC, last) || last)
        return Fail(why, "bad destination");
    if (!GetAddress(bytes.substr(kAddrLen, kAddrLen), f.src, srcC, last))
        return Fail(why, "bad source");
    size_t pos = 2 * kAddrLen;
    while (!last) {
        if (f.vias.size() == kAx25MaxVias) return Fail(why, "more than eight digipeaters");
        // The extra byte reserves room for the control byte, so the read after the loop stays
        // within the input.
        if (bytes.size() < pos + kAddrLen + 1) return Fail(why, "too short");
        Via v;
        if (!GetAddress(bytes.substr(pos, kAddrLen), v.call, v.repeated, last))
            return Fail(why, "bad digipeater");
        f.vias.push_back(v);
        pos += kAddrLen;
    }
    // Version 1 frames (both C bits alike) count as commands.
    f.command = dstC || !srcC;
    auto ctl = static_cast<uint8_t>(bytes[pos++]);
    f.pf = (ctl & kPfBit) != 0;
    std::string_view rest = bytes.substr(pos);
    if ((ctl & 0x01) == 0) {
        f.kind = FrameKind::I;
        f.nr = ctl >> 5;
        f.ns = (ctl >> 1) & 7;
    } else if ((ctl & 0x03) == 0x01) {
        int s = (ctl >> 2) & 3;
        if (s == 3) return Fail(why, "SREJ not supported");
        f.kind = kSKinds[s];
        f.nr = ctl >> 5;
    } else {
        bool found = false;
        // Clearing the poll/final bit first lets one table entry match both forms: 0x3F becomes
        // 0x2F, a SABM with the bit set.
        for (const auto& u : kUKinds)
            if (u.ctl == (ctl & ~kPfBit)) {
                f.kind = u.kind;
                found = true;
            }
        if (!found) return Fail(why, "unknown control byte");
    }
    if (f.HasInfo()) {
        // The pid is required even when the information field is empty, so it is checked and
        // removed before the length limit applies.
        if (rest.empty()) return Fail(why, "no pid");
        f.pid = static_cast<uint8_t>(rest[0]);
        rest.remove_prefix(1);
        if (rest.size() > kAx25MaxInfo) return Fail(why, "information field too long");
        f.info = std::string(rest);
    } else if (f.kind == FrameKind::FRMR) {
        if (rest.size() != 3) return Fail(why, "FRMR without its three bytes");
        f.info = std::string(rest);
    } else if (!rest.empty()) {
        return Fail(why, "information field in a frame without one");
    }
    return true;
}

}  // namespace tncsim
