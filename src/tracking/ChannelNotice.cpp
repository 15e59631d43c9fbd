/*
 * Splits the bits by target window, so one call posts up to two messages; with no bits set it
 * posts none.
 */
#include "tracking/ChannelNotice.h"

#include "core/Env.h"
#include "core/MessageIds.h"

namespace qv {

void NotifyChannel(int channel, uint32_t bits) {
    uint32_t windowBits = bits & ~static_cast<uint32_t>(kNoticeCallButton);
    if (windowBits) Bus().Post(ChannelWindow(channel), WM_QV_CHANNEL_STATE, channel, windowBits);
    if (bits & kNoticeCallButton)
        Bus().Post(WindowId{WinRole::Control, 0}, WM_QV_CHANNEL_STATE, channel, kNoticeCallButton);
}

}  // namespace qv
