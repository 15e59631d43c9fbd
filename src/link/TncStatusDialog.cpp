#include "link/TncStatusDialog.h"

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/StatusMsg.h"
#include "link/HostCommands.h"
#include "link/LinkHooks.h"
#include "link/TncInit.h"
#include "link/TxQueue.h"
#include "link/V24Thread.h"

namespace qv {

TncStatusDialog::TncStatusDialog() {
    V24Shared& v = V24State();
    v.dialogOpen = 1;
    v.dialogCloseMark = 0;
    if (Channels().flags.TncInitialised)
        title_ = ResString(kResTncStatusTitle);
    else
        title_ = std::string(ResString(kResTncInitTitle)) + " - " + Cfg().TncIniFile.str();
}

TncStatusDialog::~TncStatusDialog() {
    Close();
}

bool TncStatusDialog::CenterOnScreen() const {
    return Cfg().CenterTNCDialog != 0;
}

int TncStatusDialog::IconId() const {
    return animating_ ? 259 + frame_ : 268;
}

void TncStatusDialog::OnFirstPaint() {
    Channels().flags.StatusDlgReady = 1;
}

void TncStatusDialog::Tick() {
    if (animating_) frame_ = frame_ == 8 ? 1 : frame_ + 1;
    if (++steps_ % 20 == 0 && V24State().dialogCloseMark) closeRequested_ = true;
}

void TncStatusDialog::OnTimer() {
    Tick();
}

void TncStatusDialog::Append(int resId) {
    lines_.emplace_back(ResString(resId));
}

void TncStatusDialog::CloseAfterPause() {
    Clock().SleepMs(300);
    closeRequested_ = true;
}

void TncStatusDialog::HostmodeReached(int code) {
    ChannelTable& t = Channels();
    const Settings& c = Cfg();
    Append(kResTncInitTitle + code);
    Append(kResTncQueryChannels);
    for (int ch = 1; ch < SlotCount(); ++ch) {
        t.slot[ch].startupQuery = 1;
        SendConnectQuery(ch);
        SendLinkQuery(ch);
    }
    if (!t.flags.TncInitialised) {
        if (c.TNCDateTime) {
            Append(kResTncSetClock);
            SetTncClock();
        }
        Append(kResTncSetCall);
        SetOwnCall(c.MyCl[0].view(), 0);
        Append(kResTncSendIniFile);
        SendTncFile(c.TncIniFile.str());
        t.flags.TncInitialised = 1;
    }
    Append(kResTncQueryCalls);
    for (int ch = 1; ch < SlotCount(); ++ch) SendOwnCallQuery(ch);
    animating_ = false;
    Append(kResTncReady);
    if (c.SoundEnabled) TheLinkHooks().playHostmodeSound();
    StatusMsg("TNC initialized", 0);
    CloseAfterPause();
}

void TncStatusDialog::OnSyncStep(int code) {
    switch (code) {
        case 1:
        case 2:
        case 3:
        case 5:
        case 7:
            Append(kResTncInitTitle + code);
            break;
        case 6:
            Append(kResTncStep6);
            CloseAfterPause();
            break;
        case 4:
        case 8:
            HostmodeReached(code);
            break;
        default:
            break;
    }
    Tick();
}

void TncStatusDialog::OnCancel() {
    // Hostmode reached and the TNC initialised: nothing left to cancel.
    if (closeRequested_) return;
    Channels().flags.SyncAbort = 1;
    cancelEnabled_ = false;
    // Nothing runs that could end with step 6: close at once. A procedure
    // still waiting in the queue is dropped with it - it would clear SyncAbort
    // when it starts and then run without a dialog to cancel it.
    // Polling was held for it; a hostmode that was on before goes on as it was.
    LinkFlags& f = Channels().flags;
    if (!f.SyncBusy) {
        if (ResetTxQueue()) f.HostmodeReady = f.InHostmode.load();
        closeRequested_ = true;
    }
}

void TncStatusDialog::Close() {
    if (closed_) return;
    closed_ = true;
    Channels().flags.StatusDlgReady = 0;
    V24State().dialogOpen = 0;
}

}  // namespace qv
