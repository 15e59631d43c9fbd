/*
 * Drives the running sends tick by tick. PaceSend first deals with an answer to a binary header,
 * then checks that the channel may send, counts the tick and lets the mode pick who prepares the
 * next chunk. A 0 from the chunk function means the send has ended, and EndOfSend then starts the
 * next file of a list and reports the end. The channels share ChunkBusy, which keeps a second
 * chunk from starting while one is in preparation.
 */
#include "services/send/SendPump.h"

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/RBuf.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/StatusMsg.h"
#include "core/TextFormat.h"
#include "link/HostCommands.h"
#include "link/PollCycle.h"
#include "services/send/BinarySend.h"
#include "services/send/GroupList.h"
#include "services/send/SendState.h"
#include "services/send/TextSend.h"
#include "tracking/ChannelNotice.h"

namespace qv {

namespace {

struct EndedSend {
    std::string path;
    long long sent = 0;
    bool aborted = false;
    bool quiet = false;
    bool disconnect = false;
};

EndedSend Snapshot(int channel) {
    const SendState& st = SendOf(channel);
    return {st.path, st.sent, st.aborted, st.quiet, st.disconnectAfter};
}

// An aborted send is reported even when it was quiet, but nothing is shown with InfFilSend off.
void EndReport(int channel, const EndedSend& e) {
    if ((!e.aborted && e.quiet) || !Cfg().InfFilSend) return;
    std::string text =
        FormatText("%s %s.", {ResString(kResFileSendLine), e.aborted ? "abgebrochen" : "beendet"});
    text += "\r" + FormatRes(kResFileSendBytes, {static_cast<long>(e.sent), long{channel}});
    Ui().TimedInfoBox(e.path, text, Cfg().DlgTimeOut);
}

void EndOfSend(int channel) {
    // Taken first, because StartTextSend overwrites these fields when the next file of the list
    // starts.
    const EndedSend e = Snapshot(channel);
    NotifyChannel(channel, kNoticeTransferTag);
    SendState& st = SendOf(channel);
    // StopSend clears sendList on an abort, so the list does not go on after one.
    if (st.sendList) {
        TextSendOptions quiet;
        quiet.quiet = true;
        bool started = false;
        // NextListFile takes an entry off before the start is tried, so a file that cannot be
        // opened is passed over.
        for (std::string next; !started && !(next = NextListFile(channel)).empty();)
            started = StartTextSend(next, channel, quiet);
        if (!started) {
            st.sendList = false;
            if (Cfg().InfFilSend)
                Ui().TimedInfoBox(ResString(kResFileSend), ResString(kResFileSendDone),
                                  Cfg().DlgTimeOut);
        }
    }
    if (e.disconnect) SendHostCmd(channel, "D", false, AnsLog);
    EndReport(channel, e);
    SendLinkQuery(channel);
}

bool MayPace(int channel) {
    return PollingAllowed() && Channels().slot[channel].link.UnSent < Cfg().AscMaxUnSent &&
           !RBufFull(channel) && !RBufFull(0) && !ChunkBusy();
}

}  // namespace

void PaceSend(int channel) {
    if (!SendRunning(channel)) return;
    // Looked at before MayPace and the count, so an answer does not wait for room or for the
    // interval.
    if (const SendAnswer a = TakeBinaryAnswer(channel); a != kAnswerNone) {
        if (a == kAnswerAbort) EndOfSend(channel);
        return;
    }
    if (!MayPace(channel)) return;
    SendState& st = SendOf(channel);
    // Only ticks that may pace are counted, and the count must exceed the interval: 10 lets the
    // chunk go on the eleventh.
    if (++st.paceCounter <= st.paceInterval) return;
    st.paceCounter = 0;
    ChunkBusy() = true;
    int more = 1;
    switch (Channels().slot[channel].sendMode.load()) {
        case kSendText:
        case kSendText2:
        case kSendGoText:
            more = SendTextChunk(channel);
            break;
        case kSendBinary:
            more = SendBinaryChunk(channel);
            break;
        case kSendBinaryWait:
            if (!st.abortRequest) {
                // This early return has to clear the mark itself, or no channel could pace again.
                ChunkBusy() = false;
                return;
            }
            more = EndBinaryWait(channel);
            break;
        default:
            break;
    }
    if (!more) EndOfSend(channel);
    SendLinkQuery(channel);
    ChunkBusy() = false;
}

void PaceSends() {
    for (int ch = 1; ch < SlotCount(); ++ch) PaceSend(ch);
}

void AbortSendOnDisconnect(int channel) {
    if (!SendRunning(channel)) return;
    SendState& st = SendOf(channel);
    // Set before StopSend, which copies it to aborted and drops the list; the snapshot for the
    // report comes after that.
    st.abortRequest = true;
    StopSend(channel);
    NotifyChannel(channel, kNoticeTransferTag);
    EndReport(channel, Snapshot(channel));
}

// At a count of 30 the interval becomes 31: the next tick counts 31 and returns, the one after
// reaches 32 and acts.
void StopSendSoon(int channel) {
    if (!SendRunning(channel)) return;
    SendState& st = SendOf(channel);
    st.abortRequest = true;
    // The stop waits for the pump's count to pass one more tick, not for the
    // rest of a long interval.
    st.paceInterval = st.paceCounter + 1;
}

bool GetSendProgress(int channel, SendProgress& out) {
    if (!SendRunning(channel)) return false;
    const uint8_t mode = Channels().slot[channel].sendMode;
    if (mode == kSendBinaryWait) return false;
    const SendState& st = SendOf(channel);
    out.fileName = st.path;
    out.done = st.sent;
    out.total = st.total;
    out.startMs = st.startMs;
    out.binary = mode == kSendBinary;
    return true;
}

}  // namespace qv
