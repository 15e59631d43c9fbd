/*
 * Restarts the standby countdown and raises a channel only from Standby; the compare-exchange
 * leaves a Busy one as it is.
 */
#include "tracking/Activity.h"

#include "config/Settings.h"
#include "core/ChannelTable.h"

namespace qv {

void MarkDataSeen(int channel) {
    if (!IsSlot(channel)) return;
    ChannelSlot& s = Channels().slot[channel];
    s.standbyCountdown = Cfg().StandbyTime * 1000 / 25;
    int standby = kStandby;
    s.activity.compare_exchange_strong(standby, kAktiv);
}

}  // namespace qv
