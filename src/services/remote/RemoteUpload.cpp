/*
 * Keeps one upload record per channel and moves it from running through end requested to closed.
 * StartUpload opens the file and hands it to the channel's file slot; UploadLine counts the lines
 * and only asks for the end; ServiceUploads closes the file later. The two threads share just the
 * atomic fields, while the file pointer stays with the main thread.
 */
#include "services/remote/RemoteUpload.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>

#include "core/ChannelTable.h"
#include "core/NewFile.h"
#include "core/RBuf.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/StatusMsg.h"
#include "link/HostCommands.h"
#include "tracking/ChannelLog.h"
#include "tracking/ChannelNotice.h"

namespace qv {

namespace {

struct Upload {
    std::atomic<bool> running{false};
    std::atomic<bool> endRequested{false};
    std::atomic<int64_t> bytes{0};
    std::FILE* file = nullptr;  // main thread
};

std::array<Upload, kMaxSlots> gUploads;

Upload* Of(int channel) {
    return IsLinkChannel(channel) ? &gUploads[static_cast<size_t>(channel)] : nullptr;
}

// Appending needs a regular file. When the open fails, a new file is created only if nothing has
// that name; a link refused by O_NOFOLLOW therefore ends in -1.
int OpenTarget(const std::string& path, bool append) {
    if (append) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            struct stat st {};
            if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return fd;
            ::close(fd);
            return -1;
        }
        if (AnythingAt(path)) return -1;
    }
    return CreateNewFile(path);
}

}  // namespace

// False as soon as the end is requested, so lines after "***END" no longer count as part of the
// upload although the file is still open.
bool UploadRunning(int channel) {
    Upload* u = Of(channel);
    return u && u->running.load() && !u->endRequested.load();
}

bool UploadLine(int channel, std::string_view line) {
    Upload* u = Of(channel);
    if (!u || !UploadRunning(channel)) return false;
    // fetch_add returns the old value, so the same amount is added again to get the new total; the
    // 1 stands for the line end. After 100 bytes, a line of 10 characters gives 111.
    const int64_t total = u->bytes.fetch_add(static_cast<int64_t>(line.size()) + 1) +
                          static_cast<int64_t>(line.size()) + 1;
    if (line.find("***END") == std::string_view::npos && total < kUploadMax) return false;
    u->endRequested = true;
    return true;
}

bool StartUpload(int channel, const std::string& path, bool append) {
    Upload* u = Of(channel);
    if (!u || u->running) return false;
    const int fd = OpenTarget(path, append);
    std::FILE* f = fd >= 0 ? ::fdopen(fd, "ab") : nullptr;
    if (!f) {
        if (fd >= 0) ::close(fd);
        StatusMsg("//WRITE open failed", channel);
        return false;
    }
    // Until the claim succeeds the file belongs to this function, which must close it itself;
    // afterwards it is closed through the channel's slot.
    if (!ClaimChannelFile(channel, f)) {
        std::fclose(f);
        StatusMsg("//WRITE slot busy", channel);
        return false;
    }
    ChannelSlot& s = Channels().slot[static_cast<size_t>(channel)];
    s.xferFileName = path;
    s.capturedBytes = 0;
    u->file = f;
    u->bytes = 0;
    u->endRequested = false;
    // Set last: V24Thread acts on the upload once it sees this, and must find the count and the
    // end request already reset.
    u->running = true;
    StatusMsg("//WRITE Save Start", channel);
    NotifyChannel(channel, kNoticeRemote | kNoticeTransferTag);
    return true;
}

void ServiceUploads() {
    for (int ch = 1; ch < SlotCount(); ++ch) {
        Upload& u = gUploads[static_cast<size_t>(ch)];
        if (!u.running) continue;
        // The slot no longer holds this upload's file, so the pointer is only forgotten; closing
        // it here would close it twice.
        if (ChannelFile(ch) != u.file) {  // closed by hand, by a disconnect or a capture
            u.running = false;
            u.endRequested = false;
            u.file = nullptr;
            NotifyChannel(ch, kNoticeRemote | kNoticeTransferTag);
            continue;
        }
        // The window writes the ring's text into the file: wait until it has.
        if (!u.endRequested || CheckRBuf(ch) > 0) continue;
        // The slot is closed before running is cleared, so StartUpload refuses a second upload
        // until this one is finished.
        CloseChannelFile(ch);
        u.file = nullptr;
        u.running = false;
        u.endRequested = false;
        StatusMsg("//WRITE Save Ende", ch);
        SendHostDataChunked(ch, std::string("\rQuorvalink/2: ") + ResString(kResRemWriteSaved),
                            true);
        NotifyChannel(ch, kNoticeRemote | kNoticeTransferTag);
    }
}

bool UploadsRunning() {
    for (int ch = 1; ch < SlotCount(); ++ch)
        if (gUploads[static_cast<size_t>(ch)].running) return true;
    return false;
}

void ResetUploads() {
    for (Upload& u : gUploads) {
        u.running = false;
        u.endRequested = false;
        u.bytes = 0;
        u.file = nullptr;
    }
}

}  // namespace qv
