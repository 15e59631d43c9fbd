// The transfer formats the scripted stations send and check.
//
// AutoBin: a header line "#BIN#<length>#|<checksum %05d>#$<FAT date %08X>?#<name>\r",
// then the file's bytes unchanged; the receiver answers "#OK#", "#NO#..." or
// "#ABORT#". The checksum starts at 0 and takes every byte b as
//   sum = T[sum >> 8] ^ (sum << 8) ^ b   (16 bits; T = CRC-CCITT table, polynomial 0x1021).
// The FAT date packs year-1980, month, day, hours, minutes, seconds/2 into 7/4/5/5/6/5 bits.
//
// 7PLUS: each part is a header line " go_7+. <part %03d> of <parts %03d> <name, 12>
// <size %07d> <part data length %04X> (7PLUS v2.1) ..." of 69 characters, one
// line of 69 characters per 64 data bytes, and a " stop_7+." line of 69
// characters; every line ends with CR.
//
// GoText: " go_text. <name>\r", the text, "\r stop_text.\r".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tncsim/WallClock.h"

namespace tncsim {

uint16_t AutoBinChecksum(const std::string& data);
uint32_t FatDateTime(const DateTime& t);
std::string AutoBinHeader(const std::string& name, const std::string& data, const DateTime& t);

struct AutoBinHeaderInfo {
    long length = 0;
    std::string name;
    int checksum = -1;  // -1 when the field is missing
};
// Reads a "#BIN#" header line (without its CR); false when it is none.
bool ParseAutoBinHeader(const std::string& line, AutoBinHeaderInfo& out);

// Deterministic content of a demo file of `size` bytes.
std::string DemoBinary(const std::string& name, size_t size);

// The parts of a 7PLUS set of a file of `size` bytes, each ready to send.
std::vector<std::string> SevenPlusParts(const std::string& name, size_t size, int parts);

std::string GoTextFile(const std::string& name, const std::string& text);

}  // namespace tncsim
