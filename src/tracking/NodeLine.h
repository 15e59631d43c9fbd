// Connects onward through a network node show up only as text in the data
// stream. Two forms are recognised in every complete received line:
//   fixed:        "*** connected to CALL", "*** reconnected to CALL"
//   configurable: a node prompt "NODE:MYCALL> connected to CALL" with the
//                 patterns ParseTnnConStr / ParseTnnReConStr
// A hit becomes the status text "(n) VIACONNECTED to CALL - dd.mm.yy
// hh:mm:ss" or "(n) RECONNECTED to …" as if the TNC had reported it.
// Nothing is taken from a line while the link was judged Passive (the other
// station called us and could otherwise forge it).
#pragma once
#include <string_view>

namespace qv {

// Called by the line inspector for every complete received line of a link
// channel (V24Thread). Returns true when the line changed the status text.
bool InspectNodeLine(int channel, std::string_view line);

// The node-prompt shape test of the configurable parser: with row 0 always
// true; else among the first `row` characters exactly one ":" (not first)
// and exactly one ">", the ">" at least two places behind the ":".
bool LooksLikeNodePrompt(std::string_view line, int row);

}  // namespace qv
