// The channel table: one slot per channel for the whole run. Slot 0 is the
// monitor channel, slots 1..ChannelAnz the link channels. Arrays are sized for
// 11 slots; SlotCount() says how many are in use. A channel number taken from
// the wire is checked with IsSlot() before it indexes anything here.
//
// Threads: one thread owns each piece of state.
// - The main thread alone writes the texts and records that the windows,
//   tracking and the logbook read: statusText, call, connectPath,
//   rawLinkReply, shownLinkReply, windowTitle, reportedOwnCall, ownCall,
//   portText, link, ctextHold, passiveWait, connectTime, connectionEvent,
//   startupQuery and answerLog. V24Thread never writes them: what it learns
//   from the TNC (status texts, query replies, answers) reaches the main
//   thread as link events (link/LinkEvents.h), applied by the main timer.
// - V24Thread writes the receive ring under its channel lock (`lock`) and
//   atomics only (flags, counters, classes, pending answer kinds), and reads
//   none of the texts above (mailboxPartner stands in for the call).
// - The transfer fields belong to the capture on V24Thread.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>

#include "core/FixedText.h"
#include "platform/TimedLock.h"

namespace qv {

inline constexpr int kMaxSlots = 11;       // channels 0..10
inline constexpr int kDefaultSlots = 5;    // ChannelAnz 4
inline constexpr int kPendingTable = 256;  // indexed by any channel byte
inline constexpr int kMaxBufLines = 10000;

// Activity classes (poll pace).
enum ActivityClass : int32_t { kStandby = 0, kAktiv = 1, kBusy = 2 };

// Connect origin of a link.
enum ConnectOrigin : int32_t {
    kOriginUnknown = 0,
    kOriginActive = 1,
    kOriginPassive = 2,
    kOriginNotConnected = 3
};

// Link record filled from the TNC's "l" reply.
struct LinkRecord {
    uint16_t PendingStatus = 0;
    uint16_t UnDisp = 0;
    uint16_t UnSent = 0;
    uint16_t UnAck = 0;
    uint16_t Retry = 0;
    uint16_t LinkState = 16;
    uint16_t PreviousState = 17;
};

struct WindowPlacement {
    int32_t x = 0, y = 0, cx = 0, cy = 0;
    int32_t show = 0;  // 8 when shown
};

struct ChannelSlot {
    FixedText<13> ownCall;
    FixedText<131> statusText;
    FixedText<131> windowTitle;
    int16_t startupQuery = 0;
    WindowPlacement placement;
    int32_t bufLines = 0;
    FixedText<800> inputLine;

    // Connection state
    FixedText<15> call;  // "----" unknown, "disc" after a query found no link
    FixedText<131> connectPath;
    FixedText<20> rawLinkReply;
    FixedText<20> shownLinkReply;
    LinkRecord link;
    std::atomic<int32_t> statusChanged{0};  // 0 none, 1 new text, 2 start-up query answered
    int32_t connectionEvent = 3;
    std::atomic<int32_t> connectOrigin{kOriginUnknown};
    // The partner is a mailbox: kept by the main thread for V24Thread, which
    // reads no text of the table.
    std::atomic<int32_t> mailboxPartner{0};
    uint16_t passiveWait = 0;
    uint16_t ctextHold = 0;
    int32_t connectTime = 0;  // tenths of a second since the start of the year
    FixedText<13> reportedOwnCall;
    int32_t replyMarks = 0;
    FixedText<8> portText{" - "};  // of the last outgoing connect; logged with it

    // Polling
    std::atomic<int32_t> activity{kStandby};
    std::atomic<int32_t> pollCounter{0};
    std::atomic<int32_t> linkQueryCounter{0};
    std::atomic<int32_t> standbyCountdown{0};
    std::atomic<int32_t> generalPollMarks{0};
    // A poll answer that brought something (codes 3..7) as a rule leaves
    // more behind it: V24Thread counts them, the main timer counts the ones
    // it answered with a poll at once. One writer each.
    std::atomic<uint32_t> backlogFrames{0};
    uint32_t backlogServed = 0;

    TimedLock lock;  // the receive ring's lock
    uint16_t lastFrameLength = 0;

    // Transfers
    std::atomic<int32_t> captureOpen{0};
    std::atomic<int32_t> sevenPlusActive{0};
    std::atomic<int32_t> goTextActive{0};
    std::atomic<int32_t> autoBinActive{0};
    std::atomic<uint8_t> sendMode{0};  // 0 none, 1 text, 3 GoText, 4 binary, 5 binary waiting
    int32_t expectedSize = 0;
    // Written by the thread that writes the channel's file (V24Thread for a
    // received transfer); the windows on the main thread read it.
    std::atomic<int32_t> capturedBytes{0};
    int32_t binaryBytes = 0;
    int32_t xferStart = 0;
    int32_t xferEnd = 0;
    FixedText<79> xferFileName;
    uint16_t maxPacketLength = 0;
    // Kept by CloseCapture for the receiver's transfer summary.
    std::atomic<int32_t> captureKind{0};  // 1 7PLUS, 2 GoText, 3 AutoBin
    int32_t finalBytes = 0;               // byte count of the last closed capture
    uint16_t checksum = 0;                // AutoBin checksum of the reception
};

// Link flags shared by the threads.
struct LinkFlags {
    std::atomic<int32_t> InHostmode{0};
    std::atomic<int32_t> XHostActive{0};
    std::atomic<int32_t> HostmodeReady{0};
    std::atomic<int32_t> TncInitialised{0};
    std::atomic<int32_t> SyncBusy{0};
    std::atomic<int32_t> SyncAbort{0};
    std::atomic<int32_t> StatusDlgReady{0};
    std::atomic<int32_t> NoSyncSuppressed{0};
    std::atomic<int32_t> HostmodeLeft{0};
    // The TNC stopped answering in hostmode: it may still be in it, so the
    // quit still sends it JHOST 0.
    std::atomic<int32_t> HostmodeLost{0};
    std::atomic<int32_t> ConnectionOpen{0};
    std::atomic<int32_t> PipeTransport{0};
    std::atomic<int32_t> MonPipeConnected{0};
    std::atomic<int32_t> MapPipeConnected{0};
    std::atomic<int32_t> KeepRunning{1};
    // Set by each long-lived thread while it runs; the shutdown waits on them.
    std::atomic<int32_t> V24Alive{0};
    std::atomic<int32_t> RemoteAlive{0};
    std::atomic<int32_t> SessAlive{0};
    std::atomic<int32_t> MonAlive{0};
};

struct ChannelTable {
    std::array<ChannelSlot, kMaxSlots> slot;
    std::array<std::atomic<int16_t>, kPendingTable> pendingAnswer{};
    LinkFlags flags;
    FixedText<1500> answerLog;  // the command-answer log
    int slotCount = kDefaultSlots;
};

// The program's one table.
ChannelTable& Channels();

// Slot count for a configured ChannelAnz: ChannelAnz + 1 when that lies in
// 2..11, else 5.
int SlotCountFor(long channelAnz);

inline int SlotCount() {
    return Channels().slotCount;
}
inline int ChannelAnz() {
    return Channels().slotCount - 1;
}
inline bool IsSlot(int channel) {
    return channel >= 0 && channel < Channels().slotCount;
}
inline bool IsLinkChannel(int channel) {
    return channel >= 1 && channel < Channels().slotCount;
}

// Start values for every slot; own calls and placements come from the settings
// when the configuration is read (see InitChannelTableFromSettings in config).
void ResetChannelTable(int slotCount);

}  // namespace qv
