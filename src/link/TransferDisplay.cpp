#include "link/TransferDisplay.h"

#include <cstdio>

#include "core/ChannelTable.h"
#include "core/Env.h"
#include "link/CoreStandIns.h"

namespace qv {

namespace {
constexpr const char* kScale =
    "0......1......2......3......4......5......6......7......8......9......100 %";
}

int BarLength(long long bytes, long long expected) {
    if (expected <= 0 || bytes <= 0) return 0;
    return static_cast<int>(bytes * kBarWidth / expected);
}

std::string DefaultTransferBanner(int channel, bool autoBin) {
    const ChannelSlot& s = Channels().slot[channel];
    WallTime t = Clock().Now();
    char buf[512];
    std::snprintf(buf, sizeof buf, "\r*** %s (%02d:%02d:%02d) ***\r%s: %s\r%s: %d %s\r",
                  LinkResString(autoBin ? 5045 : 5046).c_str(), t.hour, t.minute, t.second,
                  LinkResString(5047).c_str(), s.xferFileName.c_str(),
                  LinkResString(5048).c_str(), s.expectedSize, LinkResString(5049).c_str());
    return std::string(buf) + kScale + "\r";
}

std::string DefaultTransferSummary(int channel) {
    const ChannelSlot& s = Channels().slot[channel];
    int seconds = s.xferEnd - s.xferStart;
    if (seconds < 0) seconds = 0;
    char buf[256];
    std::string out;
    std::snprintf(buf, sizeof buf, "\r%s: %02d:%02d\r", LinkResString(5050).c_str(),
                  seconds / 60, seconds % 60);
    out += buf;
    if (seconds != 0) {
        std::snprintf(buf, sizeof buf, "%s: %d cps\r", LinkResString(5052).c_str(),
                      s.finalBytes / seconds);
        out += buf;
    }
    if (s.captureKind == 3) {
        std::snprintf(buf, sizeof buf, "%s: %d\r", LinkResString(5053).c_str(), s.checksum);
        out += buf;
    }
    return out;
}

}  // namespace qv
