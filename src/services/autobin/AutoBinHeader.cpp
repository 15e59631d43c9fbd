/*
 * Builds and parses the one-line announcement of a binary file. For sending, BuildAutoBinHeader
 * reads the file in blocks, carries length and checksum along, adds date and name, and has
 * ComposeAutoBinHeader write the line. For receiving, ParseAutoBinHeader checks the tag and length
 * first, then scans for the optional fields and reduces the name to its last path part. The name
 * helpers work on text alone and do not touch the disk.
 */
#include "services/autobin/AutoBinHeader.h"

#include <array>
#include <cctype>
#include <cstdio>

#include "core/FileOps.h"

namespace qv {
namespace {

// Entry i is what remains of i, placed in the high byte, after eight shifts with the polynomial.
// For i = 1, seven shifts give 0x8000, and the eighth drops that bit and leaves 0x1021. Built at
// compile time, so the assertion below can check it.
constexpr std::array<uint16_t, 256> MakeCcittTable() {
    std::array<uint16_t, 256> t{};
    for (int i = 0; i < 256; ++i) {
        uint16_t v = static_cast<uint16_t>(i << 8);
        for (int bit = 0; bit < 8; ++bit)
            v = static_cast<uint16_t>((v & 0x8000) ? (v << 1) ^ 0x1021 : v << 1);
        t[i] = v;
    }
    return t;
}
constexpr std::array<uint16_t, 256> kCcitt = MakeCcittTable();
static_assert(kCcitt[1] == 0x1021 && kCcitt[2] == 0x2042);

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsSeparator(char c) {
    return c == '/' || c == '\\' || c == ':';
}

char Upper(char c) {
    // The cast matters: std::toupper is undefined for negative values, which a plain char above
    // 0x7F may have.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// A colon does not cut here, unlike in IsSeparator, which the parser uses for received names.
std::string_view BehindLastSeparator(std::string_view path) {
    size_t cut = path.find_last_of("/\\");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

// Reads a fixed run of digits (decimal or hexadecimal) at pos; false when the
// run is short or malformed.
bool ReadDigits(std::string_view line, size_t pos, size_t count, int base, uint32_t& out) {
    if (pos + count > line.size()) return false;
    uint32_t v = 0;
    for (size_t i = 0; i < count; ++i) {
        char c = line[pos + i];
        int d;
        if (IsDigit(c)) {
            d = c - '0';
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            d = c - 'A' + 10;
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            d = c - 'a' + 10;
        } else {
            return false;
        }
        v = v * static_cast<uint32_t>(base) + static_cast<uint32_t>(d);
    }
    // Written only on success, so a malformed field leaves the caller's value as it was.
    out = v;
    return true;
}

}  // namespace

uint16_t AutoBinChecksumStep(uint16_t sum, uint8_t byte) {
    // The byte enters at the low end and is not part of the table index. From 0, "a" gives 0x0061
    // and "b" 0x6162; "c" then gives T[0x61] ^ 0x6200 ^ 0x63 = 0x1EE4.
    return static_cast<uint16_t>(kCcitt[sum >> 8] ^ (sum << 8) ^ byte);
}

// Passing the previous result as `sum` continues a checksum, so data may be fed in blocks of any
// size.
uint16_t AutoBinChecksum(const void* data, size_t size, uint16_t sum) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) sum = AutoBinChecksumStep(sum, p[i]);
    return sum;
}

std::string ComposeAutoBinHeader(const AutoBinHeaderFields& f) {
    // The fixed part fits: even a 20-character length makes 44 characters. The name, which has no
    // such bound, is appended to the string instead.
    char head[64];
    std::snprintf(head, sizeof head, "#BIN#%lld#|%05u#$%08X?#", static_cast<long long>(f.length),
                  static_cast<unsigned>(f.checksum), static_cast<unsigned>(f.dateTime));
    std::string out = head;
    for (char c : f.name)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
    out += '\r';
    return out;
}

bool BuildAutoBinHeader(const std::string& path, bool useFatName, std::string& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    AutoBinHeaderFields fields;
    char buf[8192];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) {
        fields.checksum = AutoBinChecksum(buf, got, fields.checksum);
        fields.length += static_cast<int64_t>(got);
    }
    // fread returns 0 at the end of the file and on an error alike; ferror tells them apart and
    // must be asked before fclose.
    const bool readError = std::ferror(f) != 0;
    std::fclose(f);
    if (readError) return false;
    FileDate date;
    FileTime time;
    fields.dateTime = GetFileDateTime(path, date, time);
    std::string_view name = BehindLastSeparator(path);
    fields.name = useFatName ? FatName83(name) : std::string(name);
    out = ComposeAutoBinHeader(fields);
    return true;
}

// Example: "My file.tar.gz" becomes "MYFILE.GZ". Blanks are skipped before counting, so they do
// not use up any of the 8 or 3 places.
std::string FatName83(std::string_view name) {
    name = BehindLastSeparator(name);
    auto keep = [](std::string_view part, size_t max) {
        std::string s;
        for (char c : part) {
            if (s.size() == max) break;
            if (c != ' ') s += Upper(c);
        }
        return s;
    };
    size_t firstPoint = name.find('.');
    if (firstPoint == std::string_view::npos) return keep(name, 8);
    std::string base = keep(name.substr(0, firstPoint), 8);
    std::string ext = keep(name.substr(name.rfind('.') + 1), 3);
    return base + "." + ext;
}

bool FileNameMatches(std::string_view name, std::string_view list) {
    // Only the last extension counts: "x.htm.desktop" is no page, and a
    // viewer that opens it would run what it describes.
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return false;
    std::string upperExt;
    for (char c : name.substr(dot + 1)) upperExt += Upper(c);
    size_t i = 0;
    while (i < list.size()) {
        while (i < list.size() && (list[i] == ' ' || list[i] == ',')) ++i;
        size_t start = i;
        while (i < list.size() && list[i] != ' ' && list[i] != ',') ++i;
        std::string_view word = list.substr(start, i - start);
        // Skips one-letter words, and also the empty word left by separators at the end of the
        // list.
        if (word.size() < 2) continue;
        std::string needle;
        for (char c : word.substr(0, 8)) needle += Upper(c);
        // The extension must begin with the word, not the reverse: "htm" in the list matches
        // "x.html", but "html" does not match "x.htm".
        if (upperExt.starts_with(needle)) return true;
    }
    return false;
}

ParsedAutoBinHeader ParseAutoBinHeader(std::string_view line, int channel) {
    ParsedAutoBinHeader h;
    if (line.size() < kAutoBinHeaderMin || !line.starts_with(kAutoBinTag)) return h;

    // Length: decimal from position 5, at most eight digits. A longer run
    // would be read as a wrong (cut) length, so it is refused.
    const size_t lengthPos = kAutoBinTag.size();
    size_t end = lengthPos;
    int64_t length = 0;
    while (end < line.size() && IsDigit(line[end])) {
        // Eight digits pass and a ninth is refused, so the value is at most 99999999 and fits the
        // int32_t below.
        if (end - lengthPos == kAutoBinLengthDigits) {
            h.result = AutoBinParse::kBadLength;
            return h;
        }
        length = length * 10 + (line[end] - '0');
        ++end;
    }
    // A field without digits leaves 0 and is refused here as well.
    if (length < 1) {
        h.result = AutoBinParse::kBadLength;
        return h;
    }
    h.length = static_cast<int32_t>(length);

    // The name field is what follows the last "#" that starts no other field.
    h.name = "AUTOBIN0.BIN";
    // Index 7 is the "0" of the default name. Only the low four bits of channel count: 10 gives
    // "A" and 18 gives "2".
    h.name[7] = "0123456789ABCDEF"[channel & 0xF];
    // Later fields replace earlier ones, and the scan runs on through the name itself. In
    // "#BIN#3#|07908#$00000000?#a#b.bin" the name is first "a#b.bin" and ends as "b.bin". A "#" at
    // the very end has nothing behind it and is ignored.
    for (size_t i = lengthPos; i + 1 < line.size(); ++i) {
        if (line[i] != '#') continue;
        char next = line[i + 1];
        if (next == '|') {
            uint32_t v;
            // Five digits can reach 99999, so values that do not fit 16 bits are dropped; the
            // header itself stays valid.
            if (ReadDigits(line, i + 2, 5, 10, v) && v <= 0xFFFF) {
                h.hasChecksum = true;
                h.checksum = static_cast<uint16_t>(v);
            }
        } else if (next == '$') {
            if (ReadDigits(line, i + 2, 8, 16, h.dateTime)) h.hasDateTime = true;
        } else {
            h.name = std::string(line.substr(i + 1));
        }
    }
    // Going from left to right leaves no two points in a row: "a..b" becomes "a_.b" and "..."
    // becomes "__.".
    for (size_t i = 0; i + 1 < h.name.size(); ++i)
        if (h.name[i] == '.' && h.name[i + 1] == '.') h.name[i] = '_';
    size_t cut = h.name.size();
    while (cut > 0 && !IsSeparator(h.name[cut - 1])) --cut;
    h.name.erase(0, cut);
    // A name that ends in a separator, such as "dir/", is empty after the cut and gives kBadName.
    h.result = h.name.empty() ? AutoBinParse::kBadName : AutoBinParse::kOk;
    return h;
}

}  // namespace qv
