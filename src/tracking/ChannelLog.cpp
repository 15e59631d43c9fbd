/*
 * Keeps one open file per channel in a table private to this unit and mirrors its state in the
 * slot's captureOpen flag. A file enters the table by being opened here or by being claimed, and
 * leaves it through CloseChannelFile, which clears pointer and flag together. WriteLogText takes
 * the file as an argument and adds to the channel's byte count.
 */
#include "tracking/ChannelLog.h"

#include <array>
#include <cerrno>
#include <string>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/MessageIds.h"
#include "core/ResIds.h"
#include "tracking/TrackDeps.h"

namespace qv {
namespace {
std::array<std::FILE*, kMaxSlots> gFiles{};
}  // namespace

std::FILE* ChannelFile(int channel) {
    return IsSlot(channel) ? gFiles[channel] : nullptr;
}

void CloseChannelFile(int channel) {
    if (!IsSlot(channel)) return;
    if (gFiles[channel]) {
        // fclose may still flush buffered data, so its failure is reported; the pointer is dropped
        // either way because it is invalid afterwards.
        if (std::fclose(gFiles[channel]) != 0) TrackStatusMsg("CloseChannelFile", errno);
        gFiles[channel] = nullptr;
    }
    Channels().slot[channel].captureOpen = 0;
}

bool ClaimChannelFile(int channel, std::FILE* file) {
    // Both the pointer and the flag must be clear, so a claim never replaces a file that is in
    // use.
    if (!IsSlot(channel) || gFiles[channel] || Channels().slot[channel].captureOpen) return false;
    gFiles[channel] = file;
    Channels().slot[channel].captureOpen = 1;
    return true;
}

bool OpenLogFile(int channel, bool append) {
    if (!IsSlot(channel)) return false;
    return OpenLogFile(channel, append, Channels().slot[channel].xferFileName.str());
}

bool OpenLogFile(int channel, bool append, std::string_view path) {
    if (!IsSlot(channel)) return false;
    TrackStatusMsg("OpenLogFile", append ? 1 : 0);
    ChannelSlot& s = Channels().slot[channel];
    // A full, terminated copy for fopen, since xferFileName may keep a shortened path.
    const std::string name(path);
    s.xferFileName = name;
    CloseChannelFile(channel);
    std::FILE* f = name.empty() ? nullptr : std::fopen(name.c_str(), append ? "ab" : "wb");
    if (!f) {
        Ui().ErrorBox(name, TrackResString(kResFileCreateFailed));
        return false;
    }
    gFiles[channel] = f;
    s.capturedBytes = 0;
    s.checksum = 0;
    s.xferStart = static_cast<int32_t>(Clock().MonotonicMs() / 1000);
    s.captureKind = 0;
    s.captureOpen = 1;
    Bus().Post(ChannelWindow(channel), WM_XFER_CHANGED, channel, 0);
    return true;
}

bool WriteLogText(std::FILE* file, int channel, std::string_view text) {
    if (!file) return false;
    bool expand = Cfg().LogExpCR != 0;
    long counted = 0;
    size_t runStart = 0;
    bool ok = true;
    // Runs one step past the last byte to flush the final run. With expansion on, "ab\rc" writes
    // "ab", CR LF and "c" and counts 2 + 2 + 1 = 5.
    for (size_t i = 0; i <= text.size() && ok; ++i) {
        bool atEnd = i == text.size();
        if (!atEnd && !(expand && text[i] == '\r')) continue;
        size_t run = i - runStart;
        ok = std::fwrite(text.data() + runStart, 1, run, file) == run;
        counted += static_cast<long>(run);
        if (!atEnd && ok) {
            ok = std::fwrite("\r\n", 1, 2, file) == 2;
            counted += 2;
        }
        runStart = i + 1;
    }
    if (IsSlot(channel)) Channels().slot[channel].capturedBytes += static_cast<int32_t>(counted);
    if (!ok) TrackStatusMsg("WriteLogText", errno);
    return ok;
}

}  // namespace qv
