// The link's state as a fresh program has it: settings at their defaults,
// five channel slots, the link flags clear, queue, rings, receiver and hooks
// empty. Every link test starts from here.
#pragma once
#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/RBuf.h"
#include "link/FrameReceiver.h"
#include "link/LinkHooks.h"
#include "link/TxQueue.h"

namespace qv::test {

inline void ResetLinkFlags() {
    LinkFlags& f = Channels().flags;
    f.InHostmode = f.XHostActive = f.HostmodeReady = f.TncInitialised = 0;
    f.SyncBusy = f.SyncAbort = f.StatusDlgReady = f.NoSyncSuppressed = f.HostmodeLeft = 0;
    f.MonPipeConnected = 0;
}

inline void ResetLinkEngine() {
    SetDefaults(1024, 768);
    ResetChannelTable(5);
    ResetLinkFlags();
    ResetTxQueue();
    ResetRBufs();
    ResetReceiver();
    ResetLinkHooks();
}

}  // namespace qv::test
