#include "link/PollCycle.h"

#include <algorithm>
#include <array>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/MessageIds.h"
#include "core/RBuf.h"
#include "link/HostCommands.h"
#include "link/TncPort.h"
#include "link/TxQueue.h"

namespace qv {

namespace {

int gGeneralTicks = 0;
// Ticks a channel is still asked after the frame its poll brought
// (main thread).
std::array<int, kMaxSlots> gBacklogHold{};

int Interval(int channel) {
    const Settings& c = Cfg();
    switch (Channels().slot[channel].activity.load()) {
        case kBusy:
            return c.TimBusy[channel];
        case kAktiv:
            return c.TimActive[channel];
        default:
            return c.TimStdby[channel];
    }
}

void ReadRing(int channel) {
    Bus().Send(ChannelWindow(channel), WM_READ_RBUF, 0, 0);
}

// A poll still waiting in the queue with nothing behind it for the channel
// fetches what a second one would: its answer is polled for again if it
// brings a frame. Stacked polls of busy channels would fill the queue and
// hold back for seconds whatever the operator sends.
void QueuePoll(int channel) {
    if (!TxQueueNewestIs(channel, "g")) SendHostCmd(channel, "g", false, AnsLog);
}

}  // namespace

bool PollingAllowed() {
    // Behind a network serial server each poll costs the round trip: polls
    // queued faster than that would hold every command behind them.
    constexpr int kRemoteQueued = 2;
    if (TncIsRemote() && kTxQueueSize - TxQueueFree() > kRemoteQueued) return false;
    return Channels().flags.HostmodeReady && TxQueueFree() >= 5;
}

void GeneralPollStep(bool allowed) {
    if (!Channels().flags.XHostActive || !allowed) return;
    if (++gGeneralTicks >= Cfg().XHostTimer) {
        gGeneralTicks = 0;
        if (!TxQueueNewestIs(255, "G")) SendGeneralPoll();
    }
}

void PollChannel(int channel, bool mayPoll) {
    ChannelSlot& s = Channels().slot[channel];
    LinkFlags& f = Channels().flags;
    int taken = s.pollCounter.fetch_add(1);
    // A channel whose last poll brought a frame is asked again at once, so a
    // backlog in the TNC moves at the pace of the line instead of the class
    // interval; and at the tick after as well, so that a poll waits behind
    // the one whose answer is still on the line and the line need not wait
    // for a tick between two frames.
    const uint32_t backlog = s.backlogFrames.load(std::memory_order_relaxed);
    const bool frameCame = backlog != s.backlogServed;
    if ((frameCame || gBacklogHold[channel] > 0) && mayPoll && f.InHostmode) {
        gBacklogHold[channel] = frameCame ? 1 : 0;
        s.backlogServed = backlog;
        s.pollCounter = 0;
        ReadRing(channel);
        QueuePoll(channel);
        return;
    }
    if (taken <= Interval(channel)) return;
    s.pollCounter = 0;
    if (f.XHostActive) {
        if (CheckRBuf(channel) > 0) ReadRing(channel);
        return;
    }
    ReadRing(channel);
    if (mayPoll && f.InHostmode) QueuePoll(channel);
}

bool ServeGeneralPollMark(int channel, bool mayPoll) {
    ChannelSlot& s = Channels().slot[channel];
    if (!Channels().flags.XHostActive || s.generalPollMarks <= 0) return false;
    --s.generalPollMarks;
    ReadRing(channel);
    if (mayPoll) QueuePoll(channel);
    return true;
}

void GeneralPollRetime(bool markedServed) {
    if (markedServed) gGeneralTicks = Cfg().XHostTimer - 1 - Cfg().XHostMaxPoll;
}

int TicksUntilPollDue(int channel, bool mayPoll) {
    const ChannelSlot& s = Channels().slot[channel];
    const LinkFlags& f = Channels().flags;
    const bool backlog = s.backlogFrames.load(std::memory_order_relaxed) != s.backlogServed ||
                         gBacklogHold[channel] > 0;
    if (backlog && mayPoll && f.InHostmode) return 1;
    // In extended hostmode the step only reads the ring: with nothing in it
    // the count runs on (SkipPollTicks) without a tick. Data that arrives
    // wakes the timer, which plans again.
    if (f.XHostActive && CheckRBuf(channel) == 0) return kNeverDue;
    // The step acts once the count taken before raising exceeds the interval.
    return std::max(1, Interval(channel) - s.pollCounter.load(std::memory_order_relaxed) + 2);
}

int TicksUntilGeneralPoll(bool allowed) {
    if (!Channels().flags.XHostActive || !allowed) return kNeverDue;
    return std::max(1, Cfg().XHostTimer - gGeneralTicks);
}

int PollCountAfter(int count, int interval, int ticks) {
    // Raised every tick, back to 0 in the tick that takes a count above the
    // interval: the counts run 0 .. interval + 1.
    const int top = std::max(interval, -1) + 1;
    const int64_t from = std::min(count, top);
    return static_cast<int>((from + ticks) % (top + 1));
}

void SkipPollTicks(int ticks, bool allowed) {
    ChannelTable& t = Channels();
    for (int ch = 0; ch < t.slotCount; ++ch) {
        std::atomic<int32_t>& count = t.slot[ch].pollCounter;
        const int interval = Interval(ch);
        // A poll asked for (999, with the echo already in the ring) waits for
        // the next tick; without anything to read it would only have reset.
        const bool onlyReset = t.flags.XHostActive && CheckRBuf(ch) == 0;
        int32_t was = count.load();
        int32_t next = 0;
        do {
            next = was > interval + 1 && !onlyReset ? was : PollCountAfter(was, interval, ticks);
        } while (!count.compare_exchange_weak(was, next));
    }
    if (t.flags.XHostActive && allowed) gGeneralTicks += ticks;
}

void ResetPollCycle() {
    gGeneralTicks = 0;
    gBacklogHold.fill(0);
}

}  // namespace qv
