// AX.25 v2 frames as bytes, the form a KISS modem carries (no flags, no FCS):
// destination, source and up to eight digipeater addresses of seven bytes
// (six shifted characters, then the SSID byte with the C bits of
// destination and source and the H bit of a digipeater), a control byte of
// modulo 8, and for I and UI frames the pid and the information field.
#pragma once
#include <string>
#include <string_view>

#include "tncsim/AirFrame.h"

namespace tncsim {

constexpr size_t kAx25MaxVias = 8;
// Longest information field accepted from the air (TheFirmware's PacLen limit).
constexpr size_t kAx25MaxInfo = 256;

// The frame's bytes; empty when a call cannot be written as an address.
std::string EncodeAx25(const AirFrame& f);
// The frame's control byte (modulo 8).
uint8_t Ax25Control(const AirFrame& f);

// False (with a short reason) for a frame that does not parse: too short,
// a bad address, more than eight digipeaters, an unknown or unsupported
// control byte (SREJ, extended modulo, XID, TEST), an information field where
// none belongs or longer than kAx25MaxInfo.
bool DecodeAx25(std::string_view bytes, AirFrame& f, std::string* why = nullptr);

}  // namespace tncsim
