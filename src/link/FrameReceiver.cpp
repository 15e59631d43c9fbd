/*
 * Takes one TNC answer at a time off the serial input and spreads its content over the program.
 * ReceiveFrame checks the header, fills the shared work area gFrame with the body, and then calls
 * the helpers in a fixed order; they read gFrame instead of taking the frame as an argument.
 * gState carries what must last from one frame to the next, such as the port and the mail header
 * that a following information frame belongs to. Damaged headers and endless texts flush the input
 * and give up the frame.
 */
#include "link/FrameReceiver.h"

#include <cstdio>
#include <cstring>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/MessageIds.h"
#include "core/RBuf.h"
#include "core/ResString.h"
#include "core/StatusMsg.h"
#include "core/TimeTexts.h"
#include "link/HostCommands.h"
#include "link/LinkEvents.h"
#include "link/LinkHooks.h"
#include "link/TextUtil.h"
#include "link/TncPort.h"
#include "link/TransferDisplay.h"
#include "link/TxQueue.h"
#include "link/pipes/MonPipe.h"

namespace qv {

namespace {

constexpr int kMaxBody = 256;

// The frame work area.
struct WorkArea {
    // For texts lengthValue counts the closing 0 byte; for codes 6 and 7 it is the raw length
    // byte, one less than the byte count. bodySize is the number of bytes really in data.
    int channel = 0;
    int code = 0;
    int lengthValue = 0;
    uint8_t data[260] = {};
    int bodySize = 0;
};

WorkArea gFrame;
ReceiverState gState;

uint8_t FrameColour(int channel, int code) {
    if (channel == 0 && (code == 4 || code == 5)) return kColInfo;
    if (code == 3) return kColStatus;
    return kColRx;
}

const char* Text() {
    return reinterpret_cast<const char*>(gFrame.data);
}

// Codes 1..5: single bytes up to and including the 0 byte. A body longer
// than the frame limit is a broken frame (a TNC that lost its way, or one
// that never ends its text): counted once, the rest flushed, false, so the
// answer wait retries and resynchronises as after any lost frame.
bool ReadTextBody(uint8_t colour, bool toRing) {
    int stored = 0;
    for (;;) {
        uint8_t b = 0;
        if (V24ReadFrameBytes(&b, 1) == 0) return false;
        // Checked after the read, so 256 bytes including the 0 still pass and the 257th byte
        // breaks the frame. Index 256 stays free for the terminator set below.
        if (stored == kMaxBody) {
            StatusMsg("ASCII-Z LEN corrupt.", kMaxBody);
            FlushTnc();
            return false;
        }
        gFrame.data[stored++] = b;
        // The closing 0 byte goes to the ring as well, since the end test comes after this write.
        if (toRing) WriteRBuf(gFrame.channel, static_cast<char>(b), colour);
        if (b == 0) break;
    }
    gFrame.bodySize = stored;
    gFrame.lengthValue = stored;
    gFrame.data[stored] = 0;
    return true;
}

bool IsBinaryFrame() {
    const Settings& c = Cfg();
    if (gFrame.code != 6 || !c.MonHideBinFrame) return false;
    int outside = 0;
    for (int i = 0; i < gFrame.bodySize; ++i) {
        uint8_t b = gFrame.data[i];
        if (b < c.MonBinMinCh || b > c.MonBinMaxCh) ++outside;
    }
    // Integer arithmetic rounds the limit down: 9 bytes at 20 percent give 1, so two bytes outside
    // the range make the frame binary. An empty body is not binary, as 0 > 0 fails.
    return outside > gFrame.bodySize * c.MonBinPercent / 100;
}

void WriteBar(int channel, int from, int to) {
    // Draws only the growth of the bar: from 3 to 5 adds two characters, and an unchanged length
    // adds none.
    for (int i = from; i < to; ++i) WriteRBuf(channel, kBarChar, kColInfo);
}

// Codes 6 and 7: every byte through the inspector, the transfer display or
// the ring.
void DataLoop(uint8_t colour) {
    const Settings& c = Cfg();
    LinkHooks& h = TheLinkHooks();
    const int ch = gFrame.channel;
    ChannelSlot& s = Channels().slot[ch];
    const bool binary = IsBinaryFrame();
    const bool showFrames = c.p7plShowFrames != 0;
    for (int i = 0; i < gFrame.bodySize; ++i) {
        uint8_t b = gFrame.data[i];
        int previousBar = 0;
        // Measured before the inspector sees the byte; the length taken afterwards minus this one
        // is what WriteBar adds.
        if (s.captureOpen && s.expectedSize != 0)
            previousBar = BarLength(s.capturedBytes, s.expectedSize);
        InspectResult r;
        // Monitor traffic on channel 0 bypasses the inspector, so it cannot start a transfer.
        if (ch != 0) r = h.inspectByte(ch, b);
        if (r.autoBinStarted || (r.sevenPlusStarted && !showFrames)) {
            std::string banner = h.transferBanner(ch, r.autoBinStarted);
            WriteRBufBytes(ch, banner.data(), static_cast<int>(banner.size()), kColInfo);
        }
        // captureEnded lets the byte that closes a 7plus capture still take this path when
        // sevenPlusActive is already off. Without a known expected size there is no bar to draw,
        // and the byte falls through to the checks below.
        bool transferByte =
            (s.autoBinActive || (!showFrames && (s.sevenPlusActive || r.captureEnded))) &&
            s.expectedSize != 0;
        if (transferByte) {
            // The byte that triggered the start is not written to the file.
            if (s.autoBinActive && !r.autoBinStarted) h.writeAutoBinByte(ch, b);
            // Once the capture is closed the final count replaces the running one, so the bar can
            // still be completed.
            int bytes = s.captureOpen ? s.capturedBytes.load() : s.finalBytes;
            WriteBar(ch, previousBar, BarLength(bytes, s.expectedSize));
            if (!s.captureOpen) {
                std::string summary = h.transferSummary(ch);
                // For a mailbox partner, or with the setting on, the summary stays on the local
                // screen; otherwise it is sent to the other station and echoed here.
                if (s.mailboxPartner.load(std::memory_order_relaxed) || c.p7plNoLogInfoTX) {
                    WriteRBufBytes(ch, summary.data(), static_cast<int>(summary.size()), kColInfo);
                } else {
                    SendHostDataChunked(ch, summary, true);
                }
            }
            continue;
        }
        // Hidden bytes have still been through the inspector above; only their display is skipped.
        if ((s.sevenPlusActive && !showFrames) || binary) continue;
        WriteRBuf(ch, static_cast<char>(b), colour);
    }
    if (binary) {
        char note[48];
        // The length byte is the count minus one, so 255 is shown as 256 bytes.
        std::snprintf(note, sizeof note, "[%d BYTE BINARY DATA]", gFrame.lengthValue + 1);
        WriteRBufText(ch, note, colour);
    }
}

void MakeTimeText(FixedText<20>& out) {
    WallTime t = Clock().Now();
    out = DateText(t) + " " + TimeText(t);
}

// A monitored information frame behind a header that named MailBakeHdr.
void CheckMailNotice() {
    const Settings& c = Cfg();
    MailNotice& m = gState.mail;
    // Cleared at once, so one announcing header covers a single information frame.
    m.pending = 0;
    MakeTimeText(m.beaconTime);
    int64_t now = Clock().MonotonicMs() / 1000;
    // Old news expires here, before the new frame is examined, so a match below can set the flag
    // again.
    if (c.MailBakeRstBk && now - m.lastNoticeSec > c.MailBakeRstTmr) m.newMail = 0;
    std::string_view data(Text(), static_cast<size_t>(gFrame.bodySize));
    // With a global own call, slot 0 alone is checked; otherwise every slot is tried until one
    // matches.
    int lastCall = c.MyClGlobal ? 0 : SlotCount() - 1;
    bool matched = false;
    for (int ch = 0; ch <= lastCall && !matched; ++ch) {
        std::string_view call = Channels().slot[ch].ownCall.view();
        if (ch == 0 && call.empty()) call = c.MyCl[0].view();
        size_t at = FindTextNoCase(data, call);
        if (at == std::string_view::npos) continue;
        size_t after = at + call.size();
        char next = after < data.size() ? data[after] : '\0';
        // The call must end at a space, a carriage return or the end of the data: N0CALL matches
        // in "N0CALL " but not in "N0CALLX" or "N0CALL-1".
        if (next == ' ' || next == '\0' || next == '\r') {
            matched = true;
            m.newMail = 1;
            m.lastNoticeSec = now;
            MakeTimeText(m.noticeTime);
            m.matchedCall = call;
        }
    }
    StatusMsg("MailBake", matched ? 1 : 0);
    StatusMsg("NewMail", m.newMail);
    if (!matched) return;
    if (c.MailBakeBell && c.SoundEnabled) TheLinkHooks().playNewMailSound();
    if (c.MailBakeShow && TheLinkHooks().hideAllMode())
        Bus().Post(ChannelWindow(1), WM_COMMAND, kCmdNewMail, 0);
}

// Sends a success or error text to whoever asked, going by the kind noted for the channel in
// pendingAnswer. General-poll answers are evaluated on the spot instead of being posted.
void RouteAnswer() {
    ChannelTable& t = Channels();
    const int ch = gFrame.channel;
    switch (t.pendingAnswer[ch].load()) {
        case AnsLog:
            PostLinkEvent(LinkEventKind::AnswerLog, ch, Text());
            break;
        case AnsLink:
            PostLinkEvent(LinkEventKind::LinkReply, ch, Text());
            break;
        case AnsConnect:
            PostLinkEvent(LinkEventKind::ConnectReply, ch, Text());
            break;
        case AnsOwnCall:
            PostLinkEvent(LinkEventKind::OwnCallReply, ch, Text());
            break;
        case AnsGeneralPoll:
            if (ch == 255) {
                for (int i = 0; i < gFrame.bodySize; ++i) {
                    int v = gFrame.data[i];
                    // Each byte is a channel number plus one, so 3 marks slot 2; the closing 0
                    // byte fails the range test.
                    if (v >= 1 && v <= SlotCount()) ++t.slot[v - 1].generalPollMarks;
                }
            }
            break;
        default:
            break;
    }
    // Back to the default, so a later answer with no kind of its own lands in the log.
    t.pendingAnswer[ch] = AnsLog;
    // A zero length makes UpdateActivity leave at once: command answers do not count as traffic.
    gFrame.lengthValue = 0;
}

struct QrvSlot {
    const uint16_t* active;
    const FixedText<14>* call;
};

void CheckMonitorHeader() {
    const Settings& c = Cfg();
    std::string_view header(Text());
    gState.lastMonitorHeader = header;
    if (c.MhdActive) TheLinkHooks().recordHeard(Text());
    if (!c.MailBakeHdr.empty() &&
        FindTextNoCase(header, c.MailBakeHdr.view()) != std::string_view::npos) {
        gState.mail.header = header;
        gState.mail.pending = 1;
    } else {
        // Any header without the search text cancels a pending notice, so only the information
        // frame directly behind the announcing header is searched.
        gState.mail.pending = 0;
    }
    const QrvSlot slots[5] = {{&c.QrvAct1, &c.QrvCall1},
                              {&c.QrvAct2, &c.QrvCall2},
                              {&c.QrvAct3, &c.QrvCall3},
                              {&c.QrvAct4, &c.QrvCall4},
                              {&c.QrvAct5, &c.QrvCall5}};
    // There is no early exit: a header naming several watched calls reports each one, numbered
    // from 1.
    for (int i = 0; i < 5; ++i) {
        if (!*slots[i].active ||
            FindTextNoCase(header, slots[i].call->view()) == std::string_view::npos)
            continue;
        if (c.QrvTitl) Bus().Post({WinRole::Control, 0}, WM_QRV_HIT, i + 1, 0);
        if (c.QrvBell && c.SoundEnabled) TheLinkHooks().beepQrvAlarm();
    }
}

// Adds the channel 0 body to the counter of the port it came from. Only headers carry a port
// prefix, so an information frame is booked on the port remembered from the header before it.
void CountPort() {
    if (gFrame.code == 4 || gFrame.code == 5) {
        const uint8_t* t = gFrame.data;
        bool prefix = gFrame.bodySize > 1 && t[1] == ':';
        Cfg().TNC3MultiPort = prefix ? 1 : 0;
        int port = 1;
        // "2:" gives port 2 and a header without prefix port 1; "7:" or "x:" ends up as 0, which
        // is not counted.
        if (prefix) port = (t[0] >= '0' && t[0] <= '9') ? t[0] - '0' : 0;
        gState.currentPort = port > 2 ? 0 : port;
    }
    int port = gState.currentPort;
    if (port == 1 || port == 2) gState.portCounter[port] += static_cast<uint32_t>(gFrame.bodySize);
}

void UpdateActivity() {
    const int ch = gFrame.channel;
    if (!IsSlot(ch) || gFrame.lengthValue == 0) return;
    ChannelSlot& s = Channels().slot[ch];
    s.lastFrameLength = static_cast<uint16_t>(gFrame.lengthValue);
    if (gFrame.lengthValue > 1) s.activity = kAktiv;
    // Tested after the weaker class so that a long frame overrides it. On a link a data frame
    // needs at least 255 bytes, as its length value is one less than its size.
    if ((ch == 0 && gFrame.lengthValue > 180) || (ch != 0 && gFrame.lengthValue > 253))
        s.activity = kBusy;
}

}  // namespace

ReceiverState& Receiver() {
    return gState;
}

void ClearNewMail() {
    gState.mail.newMail = 0;
}

void AppendAnswerLog(int channel, std::string_view text) {
    FixedText<1500>& log = Channels().answerLog;
    // Trimmed before appending: a log of 1001 characters keeps its last 501, which leaves room for
    // the new answer.
    if (log.size() > 1000) log.assign(log.view().substr(500));
    char head[16];
    std::snprintf(head, sizeof head, "\n(%d) ", channel);
    log.append(head);
    log.append(text);
    Bus().Post({WinRole::Control, 0}, WM_COMMAND, kCmdAnswerLogged, 0);
}

void ResetReceiver() {
    ResetLinkEvents();
    gState.lastMonitorHeader.clear();
    gState.mail.header.clear();
    gState.mail.beaconTime.clear();
    gState.mail.noticeTime.clear();
    gState.mail.matchedCall.clear();
    gState.mail.lastNoticeSec = 0;
    gState.mail.pending = 0;
    gState.mail.newMail = 0;
    for (auto& p : gState.portCounter) p = 0;
    gState.currentPort = 1;
}

bool ReceiveFrame() {
    uint8_t channelByte = 0, codeByte = 0;
    if (V24Read1(channelByte) == 0) return false;
    if (V24ReadFrameBytes(&codeByte, 1) == 0) return false;
    const int ch = channelByte;
    const int code = codeByte;
    // Past this test every channel except 255 is a valid slot index, and 255 comes with code 1
    // only. The slot accesses below depend on that.
    if (!IsSlot(ch) && !(ch == 255 && code == 1)) {
        StatusMsg("Frame Header CHANNEL corrupt.", ch);
        FlushTnc();
        return false;
    }
    if (code > 7) {
        StatusMsg("Frame Header CODE corrupt.", code);
        FlushTnc();
        return false;
    }
    gFrame.channel = ch;
    gFrame.code = code;
    // Emptied here because code 0 has no body and would otherwise leave the previous frame's data
    // for the steps below.
    gFrame.lengthValue = 0;
    gFrame.bodySize = 0;
    gFrame.data[0] = 0;
    if (code == 3) WriteRBuf(ch, '\n', kColKeep);
    const uint8_t colour = FrameColour(ch, code);
    if (ch == 0 && (code == 4 || code == 5) && Cfg().MonNewLine) WriteRBuf(0, '\n', kColInfo);

    if (code >= 1 && code <= 5) {
        if (!ReadTextBody(colour, code >= 3)) return false;
    } else if (code == 6 || code == 7) {
        uint8_t len = 0;
        if (V24ReadFrameBytes(&len, 1) == 0) return false;
        gFrame.lengthValue = len;
        // 255 means 256 bytes, which still leaves space in the buffer for the terminator.
        int wanted = len + 1;
        gFrame.bodySize = V24ReadFrameBytes(gFrame.data, wanted);
        // A short read is logged but not dropped; bodySize then holds what came, and the rest of
        // the work goes by it.
        if (gFrame.bodySize != wanted) StatusMsg("V24Read_N missed", wanted - gFrame.bodySize);
        gFrame.data[gFrame.bodySize] = 0;
        DataLoop(colour);
    }

    if (ch == 0) CountPort();
    if (ch == 0 && gFrame.bodySize != 0 && Channels().flags.MonPipeConnected)
        PipeWrite(code, gFrame.data, gFrame.bodySize);
    if (code == 4 || code == 5 || ((code == 6 || code == 7) && ch == 0))
        WriteRBuf(ch, '\n', colour);
    if (code == 3) {
        WriteRBuf(ch, '\n', kColStatus);
        PostLinkEvent(LinkEventKind::StatusText, ch, Text());
    }
    // Information frames consume the pending mark that CheckMonitorHeader sets on an earlier call.
    if (ch == 0 && code == 6 && gState.mail.pending) CheckMailNotice();
    if (code == 1 || code == 2) RouteAnswer();
    if (code == 4 || code == 5) CheckMonitorHeader();
    if (code >= 3) Channels().slot[ch].backlogFrames.fetch_add(1, std::memory_order_relaxed);
    UpdateActivity();
    // The main timer applies what came, polls again behind a frame and shows
    // the heard list; an empty answer changes nothing that it paces. The
    // answers routed as link events wake it when they change something.
    const bool routed = (code == 1 || code == 2) && ch != 255;
    // A general-poll answer of at most the closing 0 byte reports no channel, so the timer is left
    // asleep.
    if (code != 0 && !routed && !(ch == 255 && gFrame.bodySize <= 1)) WakeMainTimer();
    return true;
}

}  // namespace qv
