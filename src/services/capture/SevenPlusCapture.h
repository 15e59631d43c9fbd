// Capture of 7PLUS parts and GoText files into the channel's file slot.
// Names come from the start line and so from any station: a name with a
// directory character, a control byte or a leading "-" is refused. An
// existing file is never replaced: with the backup switch it is moved aside
// first ("$" names, numbered ".E01" for 7PLUS error and correction files),
// without it the start is refused.
//
// Thread: V24Thread.
#pragma once
#include <string_view>

namespace qv {

// line: the " go_7+. " header line (at least 60 characters).
bool StartSevenPlusCapture(int channel, std::string_view line);
// line: the "go_text." or "go_info." line.
bool StartGoTextCapture(int channel, std::string_view line);

// The directory and name a GoText start line asks for (name empty when it
// has none); exposed for the tests of the name rules.
std::string_view GoTextName(std::string_view line);

}  // namespace qv
