/*
 * Holds one state per channel in a fixed table and tells from the mode in the channel table
 * whether a send runs. Asking for an abort only sets a flag; the send stops when its own next step
 * sees it.
 */
#include "services/send/SendState.h"

#include <array>

#include "core/ChannelTable.h"

namespace qv {

namespace {
std::array<SendState, kMaxSlots + 1> g_states;  // the last one is the spare
std::atomic<bool> g_chunkBusy{false};
}  // namespace

SendState& SendOf(int channel) {
    return IsLinkChannel(channel) ? g_states[static_cast<size_t>(channel)] : g_states[kMaxSlots];
}

bool SendRunning(int channel) {
    // The channel check comes first because it guards the index into the table.
    return IsLinkChannel(channel) && Channels().slot[channel].sendMode.load() != kSendNone;
}

void RequestSendAbort(int channel) {
    if (IsLinkChannel(channel)) SendOf(channel).abortRequest = true;
}

void RequestAllSendsAbort() {
    for (int ch = 1; ch < SlotCount(); ++ch) RequestSendAbort(ch);
}

bool AnySendRunning() {
    for (int ch = 1; ch < SlotCount(); ++ch)
        if (SendRunning(ch)) return true;
    return false;
}

void ResetSendStates() {
    // The fields are reset one by one because the atomics make SendState unassignable; a new field
    // needs its own line here.
    for (SendState& s : g_states) {
        if (s.file) std::fclose(s.file);
        s.file = nullptr;
        s.path.clear();
        s.total = s.sent = s.startMs = 0;
        s.paceInterval = kStartInterval;
        s.paceCounter = 0;
        s.expand = s.disconnectAfter = s.quiet = s.aborted = false;
        s.abortRequest = false;
        s.sendList = false;
        s.answer = kAnswerNone;
        s.goTextTitle.clear();
        s.binaryPath.clear();
        s.barDrawn = 0;
        s.lineEnds.Reset();
    }
    for (ChannelSlot& slot : Channels().slot) slot.sendMode = kSendNone;
    g_chunkBusy = false;
}

std::atomic<bool>& ChunkBusy() {
    return g_chunkBusy;
}

}  // namespace qv
