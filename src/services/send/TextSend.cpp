/*
 * Carries a text send from the opened file to the closing summary. StartTextSend opens the file
 * and resets the channel's SendState. SendTextChunk then takes bytes from the file through
 * LineEnds and, when asked, ExpandMacros, and sends them. It calls StopSend itself at the end of
 * the file or on an abort, and its caller learns of that from the 0 it returns.
 */
#include "services/send/TextSend.h"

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
#include "core/TimeTexts.h"
#include "link/HostCommands.h"
#include "services/send/Macros.h"
#include "services/send/SendHooks.h"
#include "services/send/SendState.h"

namespace qv {

namespace {

constexpr size_t kMacroLimit = 510;
constexpr size_t kLoggedPathMax = 68;

bool Echo(int channel) {
    return Cfg().SendEcho[channel] != 0;
}

}  // namespace

// The lower bound matters: with a length of 0 SendTextChunk would read nothing and never get to
// the end of the file.
int PacLenOf(int channel) {
    return std::clamp<int>(Cfg().PacLen[channel], 1, kMaxFramePayload);
}

// 128 characters at a rate of 100 take 1280 ms, which gives 51 ticks of 25 ms. A very short chunk
// still waits one tick.
int PaceIntervalFor(long long length, int channel) {
    const long long rate = std::max<long long>(Cfg().SendRate[channel], 1);
    return static_cast<int>(std::max<long long>(length * 1000 / rate / 25, 1));
}

void SendNote(int channel, const std::string& text) {
    WriteRBufText(channel, text.c_str(), kColInfo);
}

std::string SendBanner(int titleId, const std::string& path, long long size, bool unitBytes) {
    char buf[700];
    std::snprintf(buf, sizeof buf, "\r*** %s (%s) ***\r%s: %s\r%s: %lld %s\r", ResString(titleId),
                  TimeText().c_str(), ResString(kResFileName), path.c_str(), ResString(kResSize),
                  size, unitBytes ? "Byte" : ResString(kResBytes));
    return buf;
}

long long SendSeconds(int channel) {
    const SendState& st = SendOf(channel);
    return std::max<int64_t>(Clock().MonotonicMs() - st.startMs, 0) / 1000;
}

bool StartTextSend(const std::string& path, int channel, const TextSendOptions& options) {
    if (!IsLinkChannel(channel)) return false;
    ChannelSlot& slot = Channels().slot[channel];
    SendState& st = SendOf(channel);
    std::FILE* f = FileExists(path) ? std::fopen(path.c_str(), "rb") : nullptr;
    if (!f) {
        // A send that runs goes on: only a start that succeeds replaces it.
        StatusMsg("Not found: " + path.substr(0, kLoggedPathMax), 0);
        return false;
    }
    // A send that is being replaced does not pass through StopSend, so its file has to be closed
    // here.
    if (st.file) std::fclose(st.file);
    st.file = f;
    if (options.goText) {
        slot.sendMode = kSendGoText;
        SendHostData(channel, " go_text. " + st.goTextTitle + "\r", Echo(channel));
    } else {
        slot.sendMode = kSendText;
    }
    st.paceInterval = kStartInterval;
    st.paceCounter = 0;
    st.sent = 0;
    // A request left over from an earlier send would stop this one after its first chunk.
    st.abortRequest = false;
    st.aborted = false;
    st.expand = options.expand;
    st.disconnectAfter = options.disconnect;
    st.quiet = options.quiet;
    st.path = path;
    st.total = GetFileSize(path);
    st.startMs = Clock().MonotonicMs();
    // A CR still held from an earlier file would otherwise come out in front of this one.
    st.lineEnds.Reset();
    StatusMsg("AsciiSend start", channel);
    if (Cfg().InfBlockSendAscii)
        SendNote(channel, SendBanner(kResXferTextSend, path, st.total, false));
    Bus().Post(ChannelWindow(channel), WM_XFER_CHANGED, channel, 0);
    return true;
}

int SendTextChunk(int channel) {
    SendState& st = SendOf(channel);
    if (!st.file) return 0;
    const size_t pacLen = static_cast<size_t>(PacLenOf(channel));
    std::string chunk;
    int c = 0;
    // The loop counts characters put out, not bytes read. A held CR comes out together with the
    // byte after it, so a chunk can end one over: with a length of 4, "abc", CR and "d" make 5.
    while (chunk.size() < pacLen && (c = std::getc(st.file)) != EOF)
        st.lineEnds.Put(static_cast<char>(c), chunk);
    bool ended = c == EOF;
    if (!ended) {
        // A chunk that filled up exactly at the end of the file ends the send.
        int next = std::getc(st.file);
        ended = next == EOF;
        if (!ended) std::ungetc(next, st.file);
    }
    // Only at the end: before that a held CR stays for the next chunk, whose first byte may be its
    // LF.
    if (ended) st.lineEnds.Finish(chunk);
    if (st.expand) chunk = ExpandMacros(chunk, channel, kMacroLimit);
    if (!chunk.empty()) SendHostDataChunked(channel, chunk, Echo(channel));
    // The length after expansion counts, so macros that grow a chunk also lengthen the wait.
    st.paceInterval = PaceIntervalFor(static_cast<long long>(chunk.size()), channel);
    // sent counts characters as they go out, while total is the size of the file: two lines of one
    // letter with CR LF are 6 bytes but count 4.
    st.sent += static_cast<int64_t>(chunk.size());
    // Checked after the chunk has gone, so a request still lets one more chunk out.
    if (st.abortRequest || ended) {
        StopSend(channel);
        return 0;
    }
    return 1;
}

void StopSend(int channel) {
    if (!IsLinkChannel(channel)) return;
    ChannelSlot& slot = Channels().slot[channel];
    SendState& st = SendOf(channel);
    const uint8_t mode = slot.sendMode;
    // A file left open without a mode is still closed. With neither there is nothing to stop, so a
    // second call writes no second summary.
    if (mode == kSendNone && !st.file) return;
    const bool text = mode == kSendText || mode == kSendText2 || mode == kSendGoText;
    if (mode == kSendBinary || (text && Cfg().InfBlockSendAscii)) {
        if (TheSendHooks().cursorInLine(channel)) SendNote(channel, "\r");
        const long long secs = SendSeconds(channel);
        char buf[256];
        std::snprintf(buf, sizeof buf, "%s: %02lld:%02lld\r", ResString(kResDuration), secs / 60,
                      secs % 60);
        std::string summary = buf;
        // A send of less than a second gets no rate, which keeps the division from zero. 3000
        // characters in 125 seconds give "02:05" and 24 cps.
        if (secs != 0) {
            std::snprintf(buf, sizeof buf, "%s: %lld cps\r", ResString(kResRate),
                          static_cast<long long>(st.sent) / secs);
            summary += buf;
        }
        SendNote(channel, summary);
    }
    if (mode == kSendGoText) SendHostData(channel, "\r stop_text.\r", Echo(channel));
    if (st.file) std::fclose(st.file);
    st.file = nullptr;
    slot.sendMode = kSendNone;
    StatusMsg("Send stop", channel);
    // Keeps the outcome for the pump's report, which is made after the stop. An abort also ends
    // the list, so EndOfSend starts no further file.
    st.aborted = st.abortRequest;
    if (st.abortRequest) st.sendList = false;
    Bus().Post(ChannelWindow(channel), WM_XFER_CHANGED, channel, 0);
}

}  // namespace qv
