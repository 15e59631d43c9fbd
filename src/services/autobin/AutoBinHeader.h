// The AutoBin header: one line that announces a binary file on a link.
//
//   "#BIN#<length>#|<checksum>#$<date>?#<name>\r"
//
//   length    file length in bytes, decimal, no leading zeros
//   checksum  the file's checksum (below), decimal, five digits ("%05d")
//   date      last write as a packed FAT date and time, "%08X":
//             bits 31-25 year - 1980, 24-21 month, 20-16 day,
//             15-11 hours, 10-5 minutes, 4-0 seconds / 2
//   name      file name without directory (8.3 form when asked)
//
// Answers: "#OK#" [+ stored path] "\r", "#NO#.file creation error.\r",
// "\r#ABORT#\r". A receiver takes a line beginning with "#ABORT#" as abort.
//
// Checksum: 16 bits, starting at 0; per byte b
//   sum = (T[sum >> 8] ^ (sum << 8) ^ b) & 0xFFFF
// with T the byte table of the CRC-CCITT polynomial 0x1021 (MSB first).
// No final step; "abc" gives 0x1EE4 (07908).
//
// A receiver reads only the length and the name; checksum and date are shown
// for comparison. Everything in a received header comes from any station on
// the air: the parser never trusts its sizes or names.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

inline constexpr std::string_view kAutoBinTag = "#BIN#";
inline constexpr std::string_view kAutoBinOk = "#OK#";
inline constexpr std::string_view kAutoBinNo = "#NO#";
inline constexpr std::string_view kAutoBinAbort = "#ABORT#";
inline constexpr std::string_view kAutoBinRefusal = "#NO#.file creation error.\r";
inline constexpr std::string_view kAutoBinAbortLine = "\r#ABORT#\r";
// The shortest line that can be a header.
inline constexpr size_t kAutoBinHeaderMin = 7;
// Digits of the length field that a receiver reads (positions 5 to 12).
inline constexpr size_t kAutoBinLengthDigits = 8;

uint16_t AutoBinChecksumStep(uint16_t sum, uint8_t byte);
uint16_t AutoBinChecksum(const void* data, size_t size, uint16_t sum = 0);

struct AutoBinHeaderFields {
    int64_t length = 0;
    uint16_t checksum = 0;
    uint32_t dateTime = 0;  // packed FAT date (high 16 bits) and time (low 16)
    std::string name;
};

// The header line with its "\r". Line ends and other control bytes in the
// name are left out: they would end or corrupt the line on the air.
std::string ComposeAutoBinHeader(const AutoBinHeaderFields& fields);

// Reads the file once for length and checksum, takes its last-write date
// and the name behind the last separator ("/" or "\"), in 8.3 form with
// useFatName. False (out untouched) when the file cannot be read.
bool BuildAutoBinHeader(const std::string& path, bool useFatName, std::string& out);

// 8.3 form: directory dropped, upper case, blanks left out, base = up to 8
// characters before the first point, extension = up to 3 behind the last
// point. A name without a point keeps its base and gets no point.
std::string FatName83(std::string_view name);

// A name matches an extension list (words separated by blanks or commas)
// when its last extension begins with the first eight characters of a word
// of at least two characters, case-insensitively.
bool FileNameMatches(std::string_view name, std::string_view list);

enum class AutoBinParse {
    kOk,
    kNotHeader,  // does not begin with "#BIN#" or is shorter than 7
    kBadLength,  // no digits, below 1, or more digits than a receiver reads
    kBadName,    // the name is left empty after the cut
};

struct ParsedAutoBinHeader {
    AutoBinParse result = AutoBinParse::kNotHeader;
    int32_t length = 0;
    // The name as stored: "AUTOBIN<d>.BIN" without a name field, else the
    // name field with ".." runs turned into "_." and cut behind its last
    // "/", "\" or ":". Not yet checked as a plain file name.
    std::string name;
    // Informational fields, when present and well formed.
    bool hasChecksum = false;
    uint16_t checksum = 0;
    bool hasDateTime = false;
    uint32_t dateTime = 0;
};

// line: one complete received line without its line end. channel gives the
// digit of the default name (one hexadecimal digit).
ParsedAutoBinHeader ParseAutoBinHeader(std::string_view line, int channel);

}  // namespace qv
