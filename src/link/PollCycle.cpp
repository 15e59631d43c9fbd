#include "link/PollCycle.h"

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/MessageIds.h"
#include "link/HostCommands.h"
#include "link/RBuf.h"
#include "link/TxQueue.h"

namespace qv {

namespace {

int gGeneralTicks = 0;
bool gMarkServed = false;

bool MayPoll(int channel, bool allowed) { return allowed && !RBufFull(channel); }

int Interval(int channel) {
    const Settings& c = Cfg();
    switch (Channels().slot[channel].activity.load()) {
        case kBusy: return c.TimBusy[channel];
        case kAktiv: return c.TimActive[channel];
        default: return c.TimStdby[channel];
    }
}

void ReadRing(int channel) { Bus().Send(ChannelWindow(channel), WM_READ_RBUF, 0, 0); }

}  // namespace

bool PollBegin() {
    LinkFlags& f = Channels().flags;
    gMarkServed = false;
    bool allowed = f.HostmodeReady && TxQueueFree() >= 5;
    if (f.XHostActive && allowed && ++gGeneralTicks >= Cfg().XHostTimer) {
        gGeneralTicks = 0;
        SendGeneralPoll();
    }
    return allowed;
}

void PollChannel(int channel, bool allowed) {
    ChannelSlot& s = Channels().slot[channel];
    LinkFlags& f = Channels().flags;
    int taken = s.pollCounter.fetch_add(1);
    if (taken <= Interval(channel)) return;
    s.pollCounter = 0;
    if (f.XHostActive) {
        if (CheckRBuf(channel) > 0) ReadRing(channel);
        return;
    }
    ReadRing(channel);
    if (MayPoll(channel, allowed) && f.InHostmode) SendHostCmd(channel, "g", false, AnsLog);
}

void PollMarkedChannel(int channel, bool allowed) {
    ChannelSlot& s = Channels().slot[channel];
    if (!Channels().flags.XHostActive || s.generalPollMarks <= 0) return;
    --s.generalPollMarks;
    gMarkServed = true;
    ReadRing(channel);
    if (MayPoll(channel, allowed)) SendHostCmd(channel, "g", false, AnsLog);
}

void PollEnd() {
    if (gMarkServed) gGeneralTicks = Cfg().XHostTimer - 1 - Cfg().XHostMaxPoll;
}

void PollCycle() {
    bool allowed = PollBegin();
    for (int ch = 0; ch < SlotCount(); ++ch) {
        PollChannel(ch, allowed);
        PollMarkedChannel(ch, allowed);
    }
    PollEnd();
}

void ResetPollCycle() {
    gGeneralTicks = 0;
    gMarkServed = false;
}

}  // namespace qv
