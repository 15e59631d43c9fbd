/*
 * Copies one channel's entries out of the per-channel settings arrays into its text buffer, and
 * packs other settings into small bundles. InitChannelBuffer prepares the buffer first and then
 * goes through ApplyBufferSettings, which also works alone on a buffer that is already set up.
 */
#include "display/TextBufferSettings.h"

#include <algorithm>

#include "display/CodeTable.h"

namespace qv {

void ApplyBufferSettings(TextBuffer& b, int channel, const Settings& s) {
    // Keeps the array index in range: channel -1 reads slot 0, and channel kWindowSlots reads the
    // last slot.
    const auto ch = static_cast<size_t>(std::clamp(channel, 0, kWindowSlots - 1));
    SetLineLen(b, s.LineLen[ch]);
    b.blockScroll = s.BlockScroll ? 1 : 0;
    // Index 3 has no producer and no key.
    b.colours = {s.ColRxFore[ch],  s.ColTxFore[ch], s.ColStatus[ch], 0,
                 s.ColLogInfo[ch], s.ColReadMsg[ch]};
    b.backColour = s.ColBack[ch];
    b.font = s.Fnt[ch].view();
    UseCodeTable(b, s.CodeNr[ch]);
}

int InitChannelBuffer(int channel, const Settings& s) {
    TextBuffer& b = ChannelBuffer(channel);
    const auto ch = static_cast<size_t>(std::clamp(channel, 0, kWindowSlots - 1));
    b.lineLen = static_cast<uint8_t>(ClampLineLen(s.LineLen[ch]));
    int rc = InitBuffer(b, std::clamp<int>(s.BufSize[ch], 1, kBufferLinesMax));
    // On failure the code is passed on before colours, font or code table are touched.
    if (rc != 0) return rc;
    ApplyBufferSettings(b, channel, s);
    return 0;
}

FollowPolicy FollowPolicyFrom(const Settings& s) {
    return {s.FixCrsrFlg != 0, s.FixCrsrLines, s.BrokenScrolling != 0};
}

BoxCommands BoxCommandsFrom(const Settings& s) {
    return {s.BoxCmdRead.str(), s.BoxCmdErase.str(), s.BoxCmdHeader.str(), s.BoxCmdTransfer.str()};
}

}  // namespace qv
