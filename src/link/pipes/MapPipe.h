// The map pipe: short commands to the locator map viewer, which connects as
// the one reader of a SOCK_SEQPACKET Unix-domain socket at the path that
// MapPipeName gives for the setting MapPipeName. One message per command,
// texts without terminator:
//   "S %04d%04d"  place the map at a window's right edge (x + width) and y,
//                 screen pixels
//   "S"           show the map without a position
//   "L %s"        show a station (the "&" field of a list entry)
//   "H"           hide the station display
//   "Q"           the terminal is quitting
// Settings: MapPipeName, read when a server starts. Writes are made on the
// main thread; a failed write closes the pipe (no retry).
#pragma once
#include <string_view>

#include "core/ChannelTable.h"

namespace qv {

inline constexpr std::string_view kMapHide = "H";
inline constexpr std::string_view kMapQuit = "Q";

// False when a server already waits or a viewer is connected.
bool StartMapPipeServer();

// Writes one command when the map pipe is connected; false otherwise or when
// the write failed (the pipe is then closed).
bool MapPipeWrite(std::string_view command);

// "S %04d%04d" for the window, "S" without one. Positions outside 0..9999
// are held at the nearest end so the fields keep their four digits.
bool MapShowAt(const WindowPlacement* window);
// "L %s".
bool MapShowStation(std::string_view text);

bool MapPipeConnected();
bool MapPipeBusy();
void CloseMapPipe();

}  // namespace qv
