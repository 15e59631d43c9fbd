// Texts of the transfer display that the frame receiver draws into a
// channel's ring while an AutoBin reception or a hidden 7PLUS capture runs:
// the banner at the start, the bar of character 219 (71 characters for a
// whole transfer) and the summary after the end.
#pragma once
#include <string>

namespace qv {

inline constexpr int kBarWidth = 71;
inline constexpr char kBarChar = static_cast<char>(219);

// "\r*** <kResXferAutoBin|kResXfer7Plus> (hh:mm:ss) ***\r<kResFileName>: name\r<kResSize>: size
// <kResBytes>\r" + scale + "\r"
std::string DefaultTransferBanner(int channel, bool autoBin);
// "\r<kResDuration>: mm:ss\r" [+ "<kResRate>: n cps\r"] [+ "<kResChecksum>: checksum\r" for
// AutoBin]
std::string DefaultTransferSummary(int channel);

// Bar length for a byte count: bytes * 71 / expected (0 when expected is 0).
int BarLength(long long bytes, long long expected);

}  // namespace qv
