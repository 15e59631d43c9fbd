/*
 * Creates a capture file, hands it to the channel's shared slot and later closes that slot
 * whatever was running in it. OpenCaptureFile fills the slot's bookkeeping but sets no active
 * flag; the code that starts a transfer does that after kOk. CloseCapture uses those flags to tell
 * a transfer from a plain log, then clears them. Path and name live in a separate record per
 * channel, so viewers can still be given them after the file is closed.
 */
#include "services/capture/FileSlot.h"

#include <unistd.h>

#include <array>
#include <cerrno>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/FileOps.h"
#include "core/MessageIds.h"
#include "core/NewFile.h"
#include "core/StatusMsg.h"
#include "core/WindowBus.h"
#include "link/LinkEvents.h"
#include "services/autobin/AutoBinHeader.h"
#include "services/capture/CaptureHooks.h"
#include "services/capture/ReceivedName.h"
#include "services/external/SevenPlusWatch.h"
#include "tracking/ChannelLog.h"

namespace qv {
namespace {

struct CaptureRecord {
    std::string path;
    std::string name;
};
std::array<CaptureRecord, kMaxSlots> gCaptures;

int32_t NowSeconds() {
    // Whole seconds of a monotonic clock, good for durations between xferStart and xferEnd but not
    // a time of day.
    return static_cast<int32_t>(Clock().MonotonicMs() / 1000);
}

// The viewers that start when a capture has closed (the others start with it).
void StartViewersAfterClose(int channel, int kind) {
    const Settings& c = Cfg();
    const CaptureRecord& r = gCaptures[static_cast<size_t>(channel)];
    CaptureHooks& h = TheCaptureHooks();
    // The two viewer checks are independent: an AutoBin file whose name matches both patterns
    // starts both programs.
    if (c.PicPipeActive && kind == kKindAutoBin && !c.PicExeCallbefore &&
        FileNameMatches(r.name, c.PicFileExt.view())) {
        StatusMsg("PicViewExe Start", channel);
        h.startViewer(channel, c.PicExeFileName.str(), c.PicExeParams.str(), r.path);
    }
    const bool html = (c.HtmlBrowseAutoBin && kind == kKindAutoBin) ||
                      (c.HtmlBrowseGoText && kind == kKindGoText);
    if (html && !c.HtmlExeCallbefore && FileNameMatches(r.name, c.HtmlFileExt.view())) {
        StatusMsg("HtmlBrowseExe Start", channel);
        h.startViewer(channel, c.HtmlExeFileName.str(), c.HtmlExeParams.str(), r.path);
    }
}

}  // namespace

CaptureOpen OpenCaptureFile(int channel, const CaptureTarget& t, CaptureKind kind) {
    if (!IsLinkChannel(channel)) return CaptureOpen::kOpenError;
    ChannelSlot& s = Channels().slot[channel];
    // Checked before the disk is touched, so a busy slot never causes an older file to be moved
    // aside.
    if (s.captureOpen || ChannelFile(channel)) return CaptureOpen::kSlotBusy;
    if (!IsPlainFileName(t.name) || !CaptureDirAllowed(t.dir)) return CaptureOpen::kNameError;
    const std::string path = JoinPath(t.dir, t.name);
    // The result of the move is not needed here: if the old file is still in place, the exclusive
    // creation below fails and the caller gets kNameError.
    if (AnythingAt(path) && !t.backup.empty()) MoveAside(path, JoinPath(t.dir, t.backup));
    int fd = CreateNewFile(path);
    if (fd < 0) return CaptureOpen::kNameError;
    std::FILE* f = fdopen(fd, "wb");
    if (!f) {
        // Without a stream nothing else owns the descriptor; after a successful fdopen, fclose
        // closes it too.
        close(fd);
        return CaptureOpen::kOpenError;
    }
    if (!ClaimChannelFile(channel, f)) {
        std::fclose(f);
        // The file was created a moment ago and is still empty, so it is removed when the slot
        // cannot take it.
        unlink(path.c_str());
        return CaptureOpen::kSlotBusy;
    }
    gCaptures[static_cast<size_t>(channel)] = {path, t.name};
    s.xferFileName = path;
    s.capturedBytes = 0;
    s.checksum = 0;
    s.xferStart = NowSeconds();
    s.captureKind = kind;
    Bus().Post(ChannelWindow(channel), WM_XFER_CHANGED, channel, 0);
    return CaptureOpen::kOk;
}

const std::string& CapturePath(int channel) {
    // An index that is no slot falls back to record 0, so the reference is valid for any argument.
    // The next successful open on the channel changes the text behind it.
    return gCaptures[static_cast<size_t>(IsSlot(channel) ? channel : 0)].path;
}

const std::string& CaptureName(int channel) {
    return gCaptures[static_cast<size_t>(IsSlot(channel) ? channel : 0)].name;
}

bool WriteCaptureBytes(int channel, const char* data, size_t size) {
    std::FILE* f = ChannelFile(channel);
    if (!f) return false;
    if (std::fwrite(data, 1, size, f) == size) return true;
    StatusMsg("WriteCapture", errno);
    return false;
}

bool TransferCaptureRunning(int channel) {
    if (!IsSlot(channel)) return false;
    const ChannelSlot& s = Channels().slot[channel];
    // A plain channel log also uses the slot but counts as no transfer.
    return s.sevenPlusActive || s.goTextActive || s.autoBinActive;
}

void CloseCapture(int channel) {
    if (!IsLinkChannel(channel)) return;
    ChannelSlot& s = Channels().slot[channel];
    // Read before the flags are cleared below; the viewers and the 7PLUS end event both depend on
    // it.
    const bool transfer = TransferCaptureRunning(channel);
    const int kind = s.captureKind;
    // Comes before the viewers start, so that they open a finished file.
    CloseChannelFile(channel);
    if (transfer) StartViewersAfterClose(channel, kind);
    s.sevenPlusActive = 0;
    s.goTextActive = 0;
    s.autoBinActive = 0;
    // Kept separately because the next open sets capturedBytes back to 0.
    s.finalBytes = s.capturedBytes;
    s.xferEnd = NowSeconds();
    if (transfer && kind == kKind7Plus)
        PostLinkEvent(LinkEventKind::SevenPlusEnd, channel, SevenPlusEndText(s.finalBytes));
    StatusMsg("Log Checksum", s.checksum);
    Bus().Post(ChannelWindow(channel), WM_XFER_CHANGED, channel, 0);
}

}  // namespace qv
