/*
 * Collects each channel's bytes into lines and lets a finished line start, feed or end captures,
 * or pass to the hooks. InspectByte stores a byte or, at a line end, goes through CompleteLine to
 * CheckLine, whose result tells the caller what started or ended. The order of checks in CheckLine
 * decides whether a start or stop line itself lands in the file. Line state has no lock and stays
 * with the owning thread; other threads only set request bits, which ServiceCaptureRequests turns
 * into FlushLine and AbortCapture.
 */
#include "services/capture/LineInspector.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <string>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/ColourIndex.h"
#include "core/RBuf.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/StatusMsg.h"
#include "link/HostCommands.h"
#include "link/TextUtil.h"
#include "link/TxQueue.h"
#include "link/V24Thread.h"
#include "services/autobin/AutoBinHeader.h"
#include "services/capture/AutoBinReceive.h"
#include "services/capture/CaptureHooks.h"
#include "services/capture/FileSlot.h"
#include "services/capture/SevenPlusCapture.h"
#include "tracking/ChannelLog.h"
#include "tracking/NodeLine.h"

namespace qv {
namespace {

// Bits, not numbers: a flush and an abort can wait together in one channel's request byte.
constexpr uint8_t kRequestFlush = 1;
constexpr uint8_t kRequestAbort = 2;

struct LineState {
    char buf[kLineBufSize] = {};
    int pos = 0;
    // Tells a full line from one that is a character short: pos stops at the last usable index, so
    // it cannot count the character stored there.
    bool lastSlotFilled = false;
};

std::array<LineState, kMaxSlots> gLines;
std::array<std::atomic<uint8_t>, kMaxSlots> gRequests{};

int LineLimit(int channel) {
    int limit = Cfg().LineLen[static_cast<size_t>(channel)];
    if (limit == 0) limit = kDefaultLineLimit;
    // The lower bound 2 keeps limit - 2 from going negative as an index; the upper bound keeps
    // every write inside buf.
    return std::clamp(limit, 2, kLineBufSize);
}

bool Contains(std::string_view line, std::string_view part) {
    return FindTextNoCase(line, part) != std::string_view::npos;
}

// V24Thread: the main thread's answer for the partner (the call is its own).
bool IsMailbox(int channel) {
    return Channels().slot[channel].mailboxPartner.load(std::memory_order_relaxed) != 0;
}

// The answer to a start that failed: to the station, or only into the
// window for a mailbox or with 7plNoLogInfoTX.
void StartFailedText(int channel, int resId) {
    const char* text = ResString(resId);
    if (IsMailbox(channel) || Cfg().p7plNoLogInfoTX) {
        WriteRBufText(channel, text, kColInfo);
    } else {
        SendHostDataChunked(channel, text, true);
    }
}

// Runs after the capture has opened, since name and path come from its record. The caller decides
// by kind: GoText passes pic as false, and html carries the browse setting for that kind.
void StartViewerBefore(int channel, bool pic, bool html) {
    const Settings& c = Cfg();
    const std::string& name = CaptureName(channel);
    const std::string& path = CapturePath(channel);
    if (pic && c.PicPipeActive && c.PicExeCallbefore &&
        FileNameMatches(name, c.PicFileExt.view())) {
        StatusMsg("PicViewExe Start", channel);
        TheCaptureHooks().startViewer(channel, c.PicExeFileName.str(), c.PicExeParams.str(), path);
    }
    if (html && c.HtmlExeCallbefore && FileNameMatches(name, c.HtmlFileExt.view())) {
        StatusMsg("HtmlBrowseExe Start", channel);
        TheCaptureHooks().startViewer(channel, c.HtmlExeFileName.str(), c.HtmlExeParams.str(),
                                      path);
    }
}

void AutoBinHeaderLine(int channel, std::string_view line, InspectResult& r) {
    const Settings& c = Cfg();
    std::string name;
    if (!StartAutoBinReceive(channel, line, name)) {
        StatusMsg("BinSave err", channel);
        SendHostData(channel, kAutoBinRefusal, false);
        return;
    }
    StatusMsg("BinSave Start", channel);
    WriteRBuf(channel, '\r', kColKeep);
    StartViewerBefore(channel, true, c.HtmlBrowseAutoBin != 0);
    // The file is open and the reception active before the station is told to go ahead. A mailbox
    // partner gets this answer only with AutoBinBox_OK set.
    if (!IsMailbox(channel) || c.AutoBinBox_OK) {
        std::string ok(kAutoBinOk);
        if (c.AutoBinSendName) ok += CapturePath(channel);
        ok += '\r';
        SendHostData(channel, ok, false);
    }
    r.autoBinStarted = true;
}

void WriteSevenPlusLine(int channel, std::string_view line) {
    std::string out(line);
    out += "\r\n";
    WriteCaptureBytes(channel, out.data(), out.size());
    // WriteCaptureBytes does not count, so the line is added here with its CR LF: 69 characters
    // count as 71.
    Channels().slot[channel].capturedBytes += static_cast<int32_t>(line.size() + 2);
}

void WriteGoTextLine(int channel, std::string_view line) {
    std::string out(line);
    out += '\r';
    WriteLogText(ChannelFile(channel), channel, out);
}

// The checks on one complete line, in their fixed order.
InspectResult CheckLine(int channel, std::string_view line) {
    InspectResult r;
    const Settings& c = Cfg();
    ChannelSlot& s = Channels().slot[channel];
    CaptureHooks& h = TheCaptureHooks();
    // Most checks need text. An empty line matters only to a running GoText capture, which keeps
    // blank lines.
    const bool some = !line.empty();

    // The length test protects line[1], and the single character test spares most lines the text
    // search.
    if (some && c.p7plActive && !s.autoBinActive && line.size() > 1 && line[1] == 'g' &&
        Contains(line, " go_7+. ")) {
        if (StartSevenPlusCapture(channel, line)) {
            StatusMsg("7+Save Start", channel);
            r.sevenPlusStarted = true;
        } else {
            StartFailedText(channel, kResSevenPlusCaptureFailed);
        }
    }
    if (some && s.sevenPlusActive && Contains(line, "stop_7+.")) {
        // Written here because CloseCapture clears sevenPlusActive, so the general write further
        // down no longer takes this line.
        WriteSevenPlusLine(channel, line);
        CloseCapture(channel);
        StatusMsg("7+Save Ende", channel);
        r.captureEnded = true;
    }
    // Closing before the GoText write below keeps the stop line out of the file.
    if (some && s.goTextActive && (Contains(line, "stop_text.") || Contains(line, "stop_info."))) {
        CloseCapture(channel);
        StatusMsg("GoTextSave Ende", channel);
    }
    if (some && h.uploadRunning(channel)) h.uploadLine(channel, line);
    if (some && c.AutoBinActive && !s.autoBinActive && line.starts_with(kAutoBinTag))
        AutoBinHeaderLine(channel, line, r);
    if (some && c.AutoBin_ABORT && s.autoBinActive && line.starts_with(kAutoBinAbort)) {
        AbortTransferNote(channel, true);
        CloseCapture(channel);
        StatusMsg("BinSave Abort", channel);
        r.captureEnded = true;
    }
    const int mode = s.sendMode;
    // An abort line goes to the sender in modes 4 and 5, an OK or NO line only in mode 5.
    if (some && (mode == 4 || mode == 5) && line.starts_with(kAutoBinAbort))
        h.binarySendAnswer(channel, line);
    // autoBinStarted keeps the line that has just opened a reception from also ending it.
    if (some && s.autoBinActive && !r.autoBinStarted && line.starts_with(kAutoBinOk)) {
        CloseCapture(channel);
        StatusMsg("BinSave Ende", channel);
        r.captureEnded = true;
    }
    if (some && mode == 5 && (line.starts_with(kAutoBinOk) || line.starts_with(kAutoBinNo)))
        h.binarySendAnswer(channel, line);
    // While a transfer capture runs, a line beginning with "//" is file content and must not be
    // carried out as a command.
    if (some && c.Remote[static_cast<size_t>(channel)] && !TransferCaptureRunning(channel) &&
        line.starts_with("//") && !IsMailbox(channel))
        h.remoteCommand(channel, line);
    if (some) InspectNodeLine(channel, line);
    // The header line that started the capture above is written here too, as the file's first
    // line. Empty lines are left out.
    if (some && s.sevenPlusActive) WriteSevenPlusLine(channel, line);
    if (s.goTextActive) WriteGoTextLine(channel, line);
    // Stands after the general GoText write, so the start line is written once, by the branch
    // below, and not twice.
    if (some && c.GtxActive && !s.autoBinActive && line.size() > 2 && line[1] == 'g' &&
        line[2] == 'o' && (Contains(line, "go_text.") || Contains(line, "go_info."))) {
        if (StartGoTextCapture(channel, line)) {
            StatusMsg("GoTextSave Start", channel);
            WriteGoTextLine(channel, line);
            StartViewerBefore(channel, false, c.HtmlBrowseGoText != 0);
        } else {
            StartFailedText(channel, kResGoTextCaptureFailed);
        }
    }
    return r;
}

InspectResult CompleteLine(int channel) {
    LineState& l = gLines[static_cast<size_t>(channel)];
    const int length = l.pos + (l.lastSlotFilled ? 1 : 0);
    // A copy, so the text stays valid while the checks run and the buffer is already free for the
    // next line.
    std::string line(l.buf, static_cast<size_t>(length));
    l.pos = 0;
    l.lastSlotFilled = false;
    l.buf[0] = 0;
    return CheckLine(channel, line);
}

}  // namespace

InspectResult InspectByte(int channel, uint8_t byte) {
    if (!IsLinkChannel(channel)) return {};
    // CR LF completes two lines, the second one empty.
    if (byte == '\r' || byte == '\n') return CompleteLine(channel);
    LineState& l = gLines[static_cast<size_t>(channel)];
    const int limit = LineLimit(channel);
    // With a limit lowered from 80 to 40, a position of 60 goes back to 38 and this byte is stored
    // there.
    if (l.pos > limit - 2) {  // LineLen lowered meanwhile
        l.pos = limit - 2;
        l.lastSlotFilled = false;
    }
    l.buf[l.pos] = static_cast<char>(byte);
    // With limit 80, pos stops at 78. The byte stored there is the 79th character, and each
    // further one replaces it until the line ends.
    if (l.pos < limit - 2) {
        ++l.pos;
        l.buf[l.pos] = 0;
        l.lastSlotFilled = false;
    } else {
        l.lastSlotFilled = true;
    }
    return {};
}

void FlushLine(int channel) {
    // During a transfer the partial line is file content, and completing it early would split a
    // line in the file.
    if (!IsLinkChannel(channel) || TransferCaptureRunning(channel)) return;
    CompleteLine(channel);
}

void DiscardPartialLine(int channel) {
    if (!IsLinkChannel(channel)) return;
    LineState& l = gLines[static_cast<size_t>(channel)];
    l.pos = 0;
    l.lastSlotFilled = false;
}

std::string_view PartialLine(int channel) {
    const LineState& l = gLines[static_cast<size_t>(IsSlot(channel) ? channel : 0)];
    // A view into the live buffer: the next byte or reset changes what it shows.
    return {l.buf, static_cast<size_t>(l.pos + (l.lastSlotFilled ? 1 : 0))};
}

void AbortCapture(int channel) {
    if (!IsLinkChannel(channel) || !TransferCaptureRunning(channel)) return;
    CloseCapture(channel);
    StatusMsg("Capture Abort", channel);
    // What was assembled belongs to the file, not to the next conversation.
    DiscardPartialLine(channel);
}

namespace {
void Request(int channel, uint8_t what) {
    if (!IsLinkChannel(channel)) return;
    // The bit is set before the thread is woken, so the woken thread finds it. Repeated requests
    // merge into one.
    gRequests[static_cast<size_t>(channel)].fetch_or(what);
    if (!V24ThreadRunning()) {
        ServiceCaptureRequests();
    } else {
        WakeV24Thread();
    }
}
}  // namespace

void RequestFlushLine(int channel) {
    Request(channel, kRequestFlush);
}

void RequestCaptureAbort(int channel) {
    Request(channel, kRequestAbort);
}

void RequestCloseAllCaptures() {
    // Plain logs are passed over. With V24Thread stopped, each capture is closed before the loop
    // moves on.
    for (int ch = 1; ch < SlotCount(); ++ch)
        if (TransferCaptureRunning(ch)) RequestCaptureAbort(ch);
}

void ServiceCaptureRequests() {
    for (int ch = 1; ch < SlotCount(); ++ch) {
        // Fetching and clearing in one step means a request that arrives during the work is kept
        // for the next pass.
        uint8_t what = gRequests[static_cast<size_t>(ch)].exchange(0);
        if (what & kRequestFlush) FlushLine(ch);
        if (what & kRequestAbort) AbortCapture(ch);
    }
}

void ResetLineInspector() {
    for (auto& l : gLines) l = LineState{};
    for (auto& r : gRequests) r = 0;
}

}  // namespace qv
