/*
 * Builds the headers and file contents that scripted transfers send, and reads an AutoBin header
 * back. AutoBinHeader draws on AutoBinChecksum and FatDateTime, and ParseAutoBinHeader takes
 * length, checksum and name out of such a line again. Contents are computed from a name or a size,
 * so a repeated run gets the same bytes.
 */
#include "tncsim/Transfers.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace tncsim {

namespace {

std::array<uint16_t, 256> MakeCrcTable() {
    std::array<uint16_t, 256> t{};
    for (int i = 0; i < 256; ++i) {
        // For i = 1, 0x0100 is shifted seven times to 0x8000; the eighth shift drops the top bit
        // and brings in the polynomial, so t[1] is 0x1021.
        uint16_t crc = static_cast<uint16_t>(i << 8);
        for (int b = 0; b < 8; ++b)
            crc = (crc & 0x8000) ? static_cast<uint16_t>((crc << 1) ^ 0x1021)
                                 : static_cast<uint16_t>(crc << 1);
        t[static_cast<size_t>(i)] = crc;
    }
    return t;
}

const std::array<uint16_t, 256> kCrcTable = MakeCrcTable();

// The printable alphabet of 7PLUS lines.
char SevenPlusChar(uint32_t v) {
    static const char kAlphabet[] =
        "!\"#$%&'()*+,-./"
        "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz";
    return kAlphabet[v % (sizeof kAlphabet - 1)];
}

// Cuts as well as fills, so the result is exactly width characters long; the fixed columns of the
// 7PLUS lines rest on that.
std::string Pad(std::string s, size_t width) {
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s.substr(0, width);
}

}  // namespace

// "AB" gives 0x41, then 0x4142, printed as 16706 in the header. Empty data gives 0.
uint16_t AutoBinChecksum(const std::string& data) {
    uint16_t sum = 0;
    for (unsigned char b : data)
        sum = static_cast<uint16_t>(kCrcTable[sum >> 8] ^ static_cast<uint16_t>(sum << 8) ^ b);
    return sum;
}

uint32_t FatDateTime(const DateTime& t) {
    // Years before 1980 count as 1980, as the field has no sign. 1997-03-12 14:55:00 packs to
    // 0x226C76E0.
    uint32_t y = t.year >= 1980 ? static_cast<uint32_t>(t.year - 1980) : 0;
    return (y << 25) | (static_cast<uint32_t>(t.month) << 21) |
           (static_cast<uint32_t>(t.day) << 16) | (static_cast<uint32_t>(t.hour) << 11) |
           (static_cast<uint32_t>(t.minute) << 5) | static_cast<uint32_t>(t.second / 2);
}

std::string AutoBinHeader(const std::string& name, const std::string& data, const DateTime& t) {
    char b[160];
    std::snprintf(b, sizeof b, "#BIN#%zu#|%05u#$%08X?#%s\r", data.size(), AutoBinChecksum(data),
                  FatDateTime(t), name.c_str());
    return b;
}

bool ParseAutoBinHeader(const std::string& line, AutoBinHeaderInfo& out) {
    if (line.rfind("#BIN#", 0) != 0) return false;
    char* end = nullptr;
    out.length = std::strtol(line.c_str() + 5, &end, 10);
    if (end == line.c_str() + 5 || out.length < 1) return false;
    size_t sum = line.find("#|");
    out.checksum = sum == std::string::npos ? -1 : std::atoi(line.c_str() + sum + 2);
    // In "#BIN#5" the last '#' is the one at index 4, part of the mark itself, so the name stays
    // empty.
    size_t name = line.rfind('#');
    out.name = name != std::string::npos && name >= 5 && name + 1 < line.size()
                   ? line.substr(name + 1)
                   : "";
    return true;
}

std::string DemoBinary(const std::string& name, size_t size) {
    std::string out;
    out.reserve(size);
    // Only the name seeds the generator: a shorter file of the same name is a prefix of a longer
    // one.
    uint32_t x = 2166136261u;
    for (char c : name) x = (x ^ static_cast<unsigned char>(c)) * 16777619u;
    for (size_t i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        out += static_cast<char>(x & 0xFF);
    }
    return out;
}

std::vector<std::string> SevenPlusParts(const std::string& name, size_t size, int parts) {
    if (parts < 1) parts = 1;
    if (parts > 255) parts = 255;
    std::vector<std::string> out;
    // Rounded up twice: 1000 bytes in 3 parts give 334, then 384, and the parts carry 384, 384 and
    // 256 bytes.
    size_t perPart = (size + static_cast<size_t>(parts) - 1) / static_cast<size_t>(parts);
    perPart = (perPart + 63) / 64 * 64;  // whole lines
    uint32_t seed = static_cast<uint32_t>(size) * 2654435761u;
    size_t left = size;
    for (int p = 1; p <= parts; ++p) {
        size_t len = left < perPart ? (left + 63) / 64 * 64 : perPart;
        // With more parts than data, the surplus parts still carry one line.
        if (len == 0) len = 64;
        left = left > perPart ? left - perPart : 0;
        char head[96];
        std::snprintf(head, sizeof head, " go_7+. %03d of %03d %s %07zu %04zX (7PLUS v2.1) ", p,
                      parts, Pad(name, 12).c_str(), size, len);
        std::string part = Pad(head, 69) + "\r";
        for (size_t line = 0; line < len / 64; ++line) {
            std::string l;
            for (int i = 0; i < 69; ++i) {
                // The seed runs on across lines and parts, so parts of one set differ.
                seed = seed * 1103515245u + 12345u;
                l += SevenPlusChar(seed >> 16);
            }
            part += l + "\r";
        }
        char stop[96];
        std::string base = name.substr(0, name.find('.'));
        std::snprintf(stop, sizeof stop, " stop_7+. (%s.P%02X/%02X)", base.c_str(), p, parts);
        part += Pad(stop, 69) + "\r";
        out.push_back(part);
    }
    return out;
}

std::string GoTextFile(const std::string& name, const std::string& text) {
    return " go_text. " + name + "\r" + text + (text.empty() || text.back() == '\r' ? "" : "\r") +
           " stop_text.\r";
}

}  // namespace tncsim
