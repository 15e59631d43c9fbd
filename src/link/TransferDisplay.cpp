/*
 * Builds the display texts from the channel's slot, which must already hold the name, size, times
 * and byte count, and scales progress to the bar's width.
 */
#include "link/TransferDisplay.h"

#include <cstdio>

#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/StatusMsg.h"
#include "core/TimeTexts.h"

namespace qv {

namespace {
constexpr const char* kScale =
    "0......1......2......3......4......5......6......7......8......9......100 %";
}

int BarLength(long long bytes, long long expected) {
    if (expected <= 0 || bytes <= 0) return 0;
    // Multiplying first, in 64 bits, keeps the fraction: 500 of 1000 bytes gives 35500 / 1000 =
    // 35.
    return static_cast<int>(bytes * kBarWidth / expected);
}

std::string DefaultTransferBanner(int channel, bool autoBin) {
    const ChannelSlot& s = Channels().slot[channel];
    char buf[512];
    std::snprintf(buf, sizeof buf, "\r*** %s (%s) ***\r%s: %s\r%s: %d %s\r",
                  ResString(autoBin ? kResXferAutoBin : kResXfer7Plus), TimeText().c_str(),
                  ResString(kResFileName), s.xferFileName.c_str(), ResString(kResSize),
                  s.expectedSize, ResString(kResBytes));
    // The scale is appended outside buf, so a long file name that snprintf cuts short cannot cost
    // it.
    return std::string(buf) + kScale + "\r";
}

std::string DefaultTransferSummary(int channel) {
    const ChannelSlot& s = Channels().slot[channel];
    int seconds = s.xferEnd - s.xferStart;
    // An end before the start counts as 0 seconds.
    if (seconds < 0) seconds = 0;
    char buf[256];
    std::string out;
    std::snprintf(buf, sizeof buf, "\r%s: %02d:%02d\r", ResString(kResDuration), seconds / 60,
                  seconds % 60);
    out += buf;
    // At 0 seconds the rate line is left out, which also avoids dividing by zero.
    if (seconds != 0) {
        std::snprintf(buf, sizeof buf, "%s: %d cps\r", ResString(kResRate), s.finalBytes / seconds);
        out += buf;
    }
    if (s.captureKind == 3) {
        std::snprintf(buf, sizeof buf, "%s: %d\r", ResString(kResChecksum), s.checksum);
        out += buf;
    }
    return out;
}

}  // namespace qv
