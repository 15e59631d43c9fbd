// Notices to the GUI that a channel's shown state changed: posted as
// WM_QV_CHANNEL_STATE with mp1 = channel and mp2 = the bits below. Window
// items go to the channel's window, call buttons to the control window.
#pragma once
#include <cstdint>

namespace qv {

enum ChannelNoticeBits : uint32_t {
    kNoticeTitle = 1u << 0,        // window title (slot windowTitle)
    kNoticeStatusLine = 1u << 1,   // item 101, StatusLineText
    kNoticeTransferTag = 1u << 2,  // item 922, TransferTagText
    kNoticeRemote = 1u << 3,       // item 798, RemoteIndicatorText
    kNoticeOwnCall = 1u << 4,      // item 186, the own call of the "i" reply
    kNoticeBoxInfo = 1u << 5,      // item 375, BoxInfoText
    kNoticeProgress = 1u << 6,     // item 378, the RX/TX progress text
    kNoticeCallButton = 1u << 7,   // the channel's call button (control window)
};

// Posts what changed; never blocks, callable from any thread.
void NotifyChannel(int channel, uint32_t bits);

}  // namespace qv
