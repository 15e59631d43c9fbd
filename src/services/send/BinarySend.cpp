/*
 * Carries a binary send from the station's answer to the last byte. OnBinarySendAnswer stores the
 * reply in the channel's send state, TakeBinaryAnswer picks it up and starts, rejects or aborts,
 * and SendBinaryChunk then sends one frame per call until the file ends. The channel's sendMode
 * decides which replies count, and the open file in the send state belongs to the running send.
 */
#include "services/send/BinarySend.h"

#include <algorithm>
#include <cstdio>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/ColourIndex.h"
#include "core/Env.h"
#include "core/FileOps.h"
#include "core/MessageIds.h"
#include "core/RBuf.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/StatusMsg.h"
#include "link/HostCommands.h"
#include "link/TransferDisplay.h"
#include "services/capture/AutoBinReceive.h"
#include "services/send/SendState.h"
#include "services/send/TextSend.h"

namespace qv {

namespace {

constexpr const char* kScale =
    "0......1......2......3......4......5......6......7......8......9......100 %\r";
constexpr long long kEmptyFileBar = 1000;  // an empty file counts this long for the bar

// A line shorter than the tag compares unequal, since substr stops at its end.
bool StartsWith(std::string_view line, std::string_view tag) {
    return line.substr(0, tag.size()) == tag;
}

void PostChanged(int channel) {
    Bus().Post(ChannelWindow(channel), WM_XFER_CHANGED, channel, 0);
}

}  // namespace

// An abort counts while waiting and while sending, the other two replies only while waiting. Just
// the beginning is compared, so "#NO#" followed by a reason is still a refusal. The mode is read
// once, so all the tests judge the same state.
bool OnBinarySendAnswer(int channel, std::string_view line) {
    if (!IsLinkChannel(channel)) return false;
    const uint8_t mode = Channels().slot[channel].sendMode.load();
    SendAnswer a = kAnswerNone;
    if (StartsWith(line, "#ABORT#") && (mode == kSendBinary || mode == kSendBinaryWait)) {
        a = kAnswerAbort;
    } else if (mode == kSendBinaryWait && StartsWith(line, "#OK#")) {
        a = kAnswerOk;
    } else if (mode == kSendBinaryWait && StartsWith(line, "#NO#")) {
        a = kAnswerNo;
    }
    if (a == kAnswerNone) return false;
    SendOf(channel).answer = a;
    return true;
}

bool StartBinarySend(int channel, const std::string& path) {
    ChannelSlot& slot = Channels().slot[channel];
    SendState& st = SendOf(channel);
    std::FILE* f = FileExists(path) ? std::fopen(path.c_str(), "rb") : nullptr;
    if (!f) {
        StatusMsg("BinFile not found", channel);
        slot.sendMode = kSendNone;
        PostChanged(channel);
        return false;
    }
    // The new file is already open here; a failed open leaves an earlier one in place.
    if (st.file) std::fclose(st.file);
    st.file = f;
    st.paceInterval = kStartInterval;
    st.paceCounter = 0;
    st.sent = 0;
    st.abortRequest = false;
    st.aborted = false;
    st.expand = st.disconnectAfter = st.quiet = false;
    st.path = path;
    // Used for the banner and the bar only; the end of the send is found by reading.
    st.total = GetFileSize(path);
    st.barDrawn = 0;
    // Set after the fields above, so the mode never announces a byte send whose state is still
    // that of the previous one.
    slot.sendMode = kSendBinary;
    st.startMs = Clock().MonotonicMs();
    PostChanged(channel);
    SendNote(channel, SendBanner(kResXferBinSend, path, st.total, true) + kScale);
    StatusMsg("BinSend start", channel);
    return true;
}

int SendBinaryChunk(int channel) {
    SendState& st = SendOf(channel);
    if (!st.file) return 0;
    if (st.abortRequest) {
        AbortTransferNote(channel, true);
        StopSend(channel);
        return 0;
    }
    uint8_t buf[kMaxFramePayload];
    const size_t want = static_cast<size_t>(PacLenOf(channel));
    const size_t got = std::fread(buf, 1, want, st.file);
    if (got > 0) SendHostDataBin(channel, buf, static_cast<int>(got));
    st.sent += static_cast<int64_t>(got);
    st.paceInterval = PaceIntervalFor(static_cast<long long>(got), channel);
    const long long barTotal = st.total > 0 ? st.total : kEmptyFileBar;
    // Capped because more bytes than st.total can be read if the file grows during the send.
    const int bar = std::min(BarLength(st.sent, barTotal), kBarWidth);
    if (bar > st.barDrawn) {
        // Only the new part is sent: with 10 characters drawn and a bar of 13, three follow.
        SendNote(channel, std::string(static_cast<size_t>(bar - st.barDrawn), kBarChar));
        st.barDrawn = bar;
    }
    // One byte is read ahead to see whether the file is finished. With frames of 256, a file of
    // 512 bytes ends right after its second frame instead of needing a third, empty call.
    // Otherwise the byte is put back for the next frame.
    int next = std::getc(st.file);
    if (next == EOF || got < want) {
        StopSend(channel);
        return 0;
    }
    std::ungetc(next, st.file);
    return 1;
}

int EndBinaryWait(int channel) {
    AbortTransferNote(channel, true);
    StopSend(channel);
    return 0;
}

SendAnswer TakeBinaryAnswer(int channel) {
    SendState& st = SendOf(channel);
    // Read and cleared in one step, so a reply is acted on once and one recorded by V24Thread at
    // the same moment is not wiped unseen.
    const SendAnswer a = static_cast<SendAnswer>(st.answer.exchange(kAnswerNone));
    ChannelSlot& slot = Channels().slot[channel];
    switch (a) {
        case kAnswerOk:
            // The mode is tested again because the wait may have ended since the reply was
            // recorded. The result is kAnswerOk even if the file cannot be opened; the mode then
            // shows that nothing is being sent.
            if (slot.sendMode == kSendBinaryWait) StartBinarySend(channel, st.binaryPath);
            return a;
        case kAnswerNo:
            if (slot.sendMode == kSendBinaryWait) {
                slot.sendMode = kSendNone;
                PostChanged(channel);
                StatusMsg("BinSend Reject", channel);
            }
            return a;
        case kAnswerAbort:
            AbortTransferNote(channel, true);
            st.abortRequest = true;
            StopSend(channel);
            StatusMsg("BinSend Abort", channel);
            return a;
        default:
            return kAnswerNone;
    }
}

}  // namespace qv
