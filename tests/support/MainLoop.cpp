#include "support/MainLoop.h"

#include "config/Settings.h"
#include "control/EngineTimerJobs.h"
#include "control/MainTimer.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/MessageIds.h"
#include "core/RBuf.h"
#include "link/PollCycle.h"
#include "link/TncPort.h"
#include "link/TxQueue.h"
#include "link/V24Thread.h"

namespace qv::test {

MainLoop::MainLoop(RecordingBus& bus) : bus_(bus) {
    Reset();
}

void MainLoop::Reset() {
    dialog.reset();
    posted.clear();
    steps.clear();
    commands.clear();
    shown.clear();
    ticks_ = 0;
    TheMainTimer() = MainTimer{};
    ResetPollCycle();
    Cfg().MapPipeActive = 0;
    Cfg().MonPipeActive = 0;
}

void MainLoop::ShowStatusDialog() {
    dialog = std::make_unique<TncStatusDialog>();
    dialog->OnFirstPaint();
}

void MainLoop::Tick() {
    RunMainTimerTick();
    for (const PostedMessage& p : bus_.Take()) {
        posted.push_back(p);
        // A message flagged as sent still goes into posted, so Count() sees it, but it reaches
        // neither the dialog nor the command list.
        if (p.sent) continue;
        if (p.msg == WM_SYNC_STEP) {
            steps.push_back(static_cast<int>(p.mp1));
            if (dialog) dialog->OnSyncStep(static_cast<int>(p.mp1));
        } else if (p.msg == WM_COMMAND) {
            commands.push_back(static_cast<int>(p.mp1));
        }
    }
    // The dialog's own timer runs at a quarter of the main timer's pace.
    if (dialog && ++ticks_ % 4 == 0) dialog->OnTimer();
    if (dialog && dialog->CloseRequested()) dialog.reset();
    for (int ch = 0; ch < SlotCount(); ++ch) {
        char text[kRBufSize];
        int len = 0;
        uint8_t colour = 0;
        while (CheckRBuf(ch) > 0) {
            ReadRBuf(ch, text, len, colour);
            shown[ch].emplace_back(colour, std::string(text, static_cast<size_t>(len)));
        }
    }
    Clock().SleepMs(25);
}

void MainLoop::RunTicks(int ticks) {
    for (int i = 0; i < ticks; ++i) Tick();
}

size_t MainLoop::Count(uint32_t msg) const {
    size_t n = 0;
    for (const PostedMessage& p : posted) n += p.msg == msg;
    return n;
}

bool MainLoop::RunUntil(const std::function<bool()>& done, int ms) {
    const int64_t end = Clock().MonotonicMs() + ms;
    while (Clock().MonotonicMs() < end) {
        if (done()) return true;
        Tick();
    }
    // The last Tick() may have fulfilled done() just as the time ran out, and with ms at 0 the
    // loop body never runs.
    return done();
}

bool MainLoop::StopTnc(int ms) {
    // Raised before the exit frame is queued, so a running procedure gives up and the thread can
    // get to that frame. It is lowered only after the join, or the thread could miss it.
    Channels().flags.SyncAbort = 1;
    WriteFrameBuf(QkExit, 0, 0, 0, nullptr, AnsLog);
    const bool ended = JoinV24Thread(ms);
    dialog.reset();
    CloseTnc();
    Channels().flags.SyncAbort = 0;
    return ended;
}

bool MainLoop::Shown(int channel, int colour, const std::string& part) const {
    auto it = shown.find(channel);
    if (it == shown.end()) return false;
    for (const auto& [c, t] : it->second)
        if (c == colour && t.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace qv::test
