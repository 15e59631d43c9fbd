/*
 * Handles one data notice for a channel window: standby state, sounds and popup come first, then
 * one run is taken from the ring, logged if a capture is open, and fed to the window. The busy
 * flag of the channel spans this whole sequence.
 */
#include "display/SessionNotice.h"

#include <array>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/RBuf.h"
#include "sound/SoundEvents.h"

namespace qv {

namespace {
std::array<std::atomic<int>, kMaxSlots> gBusy{};
}

std::atomic<int>& DataArrivedFlag() {
    static std::atomic<int> f{0};
    return f;
}

std::atomic<int>& CurrentChannel() {
    static std::atomic<int> c{0};
    return c;
}

int ReadRBufNotice(int channel, ISessionWindowOps& ops) {
    if (!IsSlot(channel)) return 0;
    // A notice that finds the window busy (a message box inside the last
    // one) is dropped; the data waits in the ring for the next.
    if (gBusy[channel] || CheckRBuf(channel) == 0) return 0;
    // Nothing returns between here and the reset at the end; an early return added in between
    // would make the channel drop its later notices.
    gBusy[channel] = 1;
    Settings& s = Cfg();
    ChannelSlot& slot = Channels().slot[channel];
    // 40 counts per unit of StandbyTime: a value of 3 gives 3 * 1000 / 25 = 120.
    slot.standbyCountdown = s.StandbyTime * 1000 / 25;
    int expected = kStandby;
    slot.activity.compare_exchange_strong(expected, kAktiv);
    const bool sound = s.SoundEnabled != 0;
    if (s.DataClick[channel] && sound) BeepDataClick();
    if (channel >= 1) {
        DataArrivedFlag() = 1;
        if (CurrentChannel() != channel) ops.MarkButtonNew();
    }
    if (!ops.IsVisible() && s.AutoPopup[channel]) {
        if (s.PopupClick[channel] && sound) BeepPopup();
        ops.PopUp();
    }
    static thread_local char chunk[kRBufSize + 1];
    int length = 0;
    uint8_t colour = 0;
    ReadRBuf(channel, chunk, length, colour);
    std::string_view run(chunk, static_cast<size_t>(length));
    if (slot.captureOpen && !slot.sevenPlusActive && !slot.goTextActive && !slot.autoBinActive)
        ops.AppendToLog(run);
    ops.Feed(run, colour);
    // Each BEL in the run rings once, so two give two melodies; the log and the window got the run
    // with them still in it.
    if (!slot.autoBinActive && sound)
        for (char c : run)
            if (c == '\a') {
                const Tone bell{1000, s.BellTime[channel]};
                Sound().Melody({&bell, 1}, SoundUrgency::Bell);
            }
    gBusy[channel] = 0;
    return length;
}

}  // namespace qv
