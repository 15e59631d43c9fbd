/*
 * Holds the program's one channel table and puts it into its start state. The table is built on
 * the first call of Channels and lives until the program ends. A reset goes through every slot, in
 * use or not, and wipes the connection, polling and transfer state; the link flags and the slots'
 * locks are left as they are.
 */
#include "core/ChannelTable.h"

#include <cstdio>

namespace qv {

ChannelTable& Channels() {
    static ChannelTable table;
    return table;
}

int SlotCountFor(long channelAnz) {
    long slots = channelAnz + 1;
    // A count out of range falls back to the default, not to the nearest limit: 10 gives 11 slots,
    // but 11 would need 12 and gives 5.
    return (slots >= 2 && slots <= kMaxSlots) ? static_cast<int>(slots) : kDefaultSlots;
}

void ResetChannelTable(int slotCount) {
    ChannelTable& t = Channels();
    t.slotCount = (slotCount >= 2 && slotCount <= kMaxSlots) ? slotCount : kDefaultSlots;
    for (int ch = 0; ch < kMaxSlots; ++ch) {
        ChannelSlot& s = t.slot[ch];
        s.ownCall.clear();
        if (ch == 0) {
            s.statusText.clear();
        } else {
            char text[32];
            std::snprintf(text, sizeof text, "(%d) UNKNOWN", ch);
            s.statusText = text;
        }
        s.windowTitle = s.statusText.view();
        s.startupQuery = ch == 0 ? 0 : 1;
        s.placement = {};
        s.bufLines = 0;
        s.inputLine.clear();
        s.call = "----";
        s.connectPath = "----";
        s.rawLinkReply = "0 0 0 0 0 16";
        s.shownLinkReply = "-";
        // The record's own defaults, with LinkState 16 as in the reply text above.
        s.link = {};
        s.statusChanged = 0;
        s.connectionEvent = 3;
        s.connectOrigin = kOriginUnknown;
        s.mailboxPartner = 0;
        s.passiveWait = 0;
        s.ctextHold = 0;
        s.connectTime = 0;
        s.reportedOwnCall.clear();
        s.replyMarks = 0;
        s.portText = " - ";
        s.activity = kStandby;
        s.pollCounter = 0;
        s.linkQueryCounter = 0;
        s.standbyCountdown = 0;
        s.generalPollMarks = 0;
        s.backlogFrames = 0;
        s.backlogServed = 0;
        s.lastFrameLength = 0;
        s.captureOpen = 0;
        s.sevenPlusActive = 0;
        s.goTextActive = 0;
        s.autoBinActive = 0;
        s.sendMode = 0;
        s.expectedSize = s.capturedBytes = s.binaryBytes = s.xferStart = s.xferEnd = 0;
        s.xferFileName.clear();
        s.maxPacketLength = 0;
        s.captureKind = 0;
        s.finalBytes = 0;
        s.checksum = 0;
    }
    for (auto& p : t.pendingAnswer) p = 0;
    t.answerLog.clear();
}

}  // namespace qv
