/*
 * Builds the texts of a session window's fields from the channel table and tells the window when
 * to fetch them. Most texts are made afresh on request. The progress text is different:
 * ProgressTick rebuilds it at intervals into gProgress, a notice goes out only when it changed,
 * and ProgressItemText hands out the stored copy.
 */
#include "tracking/SessionFields.h"

#include <array>
#include <cstdio>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/ResIds.h"
#include "tracking/ChannelNotice.h"
#include "tracking/Mailbox.h"
#include "tracking/StatusText.h"
#include "tracking/TrackDeps.h"
#include "tracking/TrackingHooks.h"

namespace qv {
namespace {

constexpr char kMiddleDot = static_cast<char>(0xFA);
// The text last announced per channel. RefreshProgressTexts compares against it, so an unchanged
// text causes no redraw.
std::array<std::string, kMaxSlots> gProgress;

// goTextActive is not counted here: it gets a transfer tag but no progress text.
bool Receiving(const ChannelSlot& s) {
    return s.sevenPlusActive || s.autoBinActive;
}
bool Sending(const ChannelSlot& s) {
    return s.sendMode != 0;
}

}  // namespace

void ShowLinkStatusLine(int channel) {
    NotifyChannel(channel, kNoticeStatusLine);
}
void ShowTransferTag(int channel) {
    NotifyChannel(channel, kNoticeTransferTag);
}
void ShowRemoteIndicator(int channel) {
    NotifyChannel(channel, kNoticeRemote);
}
void ShowOwnCall(int channel) {
    NotifyChannel(channel, kNoticeOwnCall);
}

std::string StatusLineText(int channel) {
    if (!IsSlot(channel)) return {};
    const LinkRecord& l = Channels().slot[channel].link;
    char buf[120];
    std::snprintf(buf, sizeof buf, "UnDisp:%d  UnSent:%d  UnAck:%d  Retry:%d   %s ", l.UnDisp,
                  l.UnSent, l.UnAck, l.Retry, LinkStateText(l.LinkState));
    return buf;
}

std::string TransferTagText(int channel) {
    if (!IsSlot(channel)) return {};
    const ChannelSlot& s = Channels().slot[channel];
    struct Tag {
        bool applies;
        const char* text;
    };
    // Read once, so that the three mode rows below judge the same value.
    const uint8_t mode = s.sendMode;
    const Tag tags[] = {{s.captureOpen != 0, "Log"},
                        {s.sevenPlusActive != 0, "7pl"},
                        {s.goTextActive != 0, "Gtx"},
                        {s.autoBinActive != 0, "Bin"},
                        {mode == 1 || mode == 3, "Asc"},
                        {mode == 5, "Bwt"},
                        {mode == 4, "Btx"}};
    std::string text(3, kMiddleDot);
    // Later rows overwrite earlier ones: an open capture file together with send mode 4 shows
    // "Btx", not "Log".
    for (const Tag& t : tags)
        if (t.applies) text = t.text;
    return text;
}

std::string RemoteIndicatorText(int channel) {
    if (!IsSlot(channel)) return {};
    const ChannelSlot& s = Channels().slot[channel];
    if (!Cfg().Remote[channel]) return std::string(1, kMiddleDot);
    // The mailbox test is made afresh here and does not use the stored mailboxPartner mark.
    bool suspended = s.sevenPlusActive || s.goTextActive || s.autoBinActive ||
                     IsMailboxStation(channel, s.call.view());
    return suspended ? "r" : "R";
}

std::string BoxInfoText(int channel) {
    return TheTrackingHooks().boxInfoFileNamed(channel) ? "?" : "";
}

std::string OwnCallItemText(int channel) {
    return IsSlot(channel) ? Channels().slot[channel].reportedOwnCall.str() : std::string{};
}

bool ProgressItemWanted(int channel) {
    if (!IsSlot(channel) || !Cfg().DisplayRxTxStatus) return false;
    const ChannelSlot& s = Channels().slot[channel];
    return Receiving(s) || Sending(s);
}

// 5000 of 20000 bytes after 125 seconds give 25%, 02:05 and 40 cps. A zero total or time gives 0
// instead of a division by zero. Minutes run on past 59, so 3725 seconds show as 62:05.
std::string FormatProgress(bool send, const std::string& name, long long done, long long total,
                           long long elapsedSeconds) {
    // Multiplied before dividing, because done / total alone would be 0 until the end.
    long long percent = total > 0 ? done * 100 / total : 0;
    long long cps = elapsedSeconds > 0 ? done / elapsedSeconds : 0;
    char buf[200];
    std::snprintf(buf, sizeof buf, "%s  %s  %lld/%lld %s  %lld%%  %02lld:%02lld  %lld cps",
                  send ? "TX" : "RX", name.c_str(), done, total, TrackResString(kResBytes).c_str(),
                  percent, elapsedSeconds / 60, elapsedSeconds % 60, cps);
    return buf;
}

// The two empty results differ: nullopt means keep the old text, an empty string means clear it.
std::optional<std::string> BuildProgressText(int channel) {
    if (!IsSlot(channel)) return std::string{};
    const ChannelSlot& s = Channels().slot[channel];
    int64_t nowMs = Clock().MonotonicMs();
    SendFigures send;
    // When the hook has no figures for the send, a reception on the same channel can still supply
    // the text.
    if (Sending(s) && TheTrackingHooks().sendFigures(channel, send)) {
        long long elapsed = (nowMs - send.startMs) / 1000;
        if (elapsed < 1 || send.total <= 0) return std::nullopt;
        return FormatProgress(true, send.fileName, send.done, send.total, elapsed);
    }
    if (Receiving(s)) {
        // xferStart counts whole seconds while the send start is in milliseconds, so the clock is
        // divided before the subtraction: 12900 ms with a start of 10 gives 2 seconds.
        long long elapsed = nowMs / 1000 - s.xferStart;
        if (elapsed < 1 || s.expectedSize <= 0) return std::nullopt;
        return FormatProgress(false, s.xferFileName.str(), s.capturedBytes, s.expectedSize,
                              elapsed);
    }
    return std::string{};
}

void RefreshProgressTexts() {
    if (!Cfg().DisplayRxTxStatus) return;
    for (int ch = 1; ch < SlotCount(); ++ch) {
        std::optional<std::string> text = BuildProgressText(ch);
        // After a transfer the empty string differs from the stored text once, which clears the
        // field and sends one last notice.
        if (!text || *text == gProgress[ch]) continue;
        gProgress[ch] = std::move(*text);
        NotifyChannel(ch, kNoticeProgress);
    }
}

bool ProgressTextsShown() {
    for (int ch = 1; ch < SlotCount(); ++ch) {
        const ChannelSlot& s = Channels().slot[ch];
        if (Receiving(s) || Sending(s) || !gProgress[ch].empty()) return true;
    }
    return false;
}

void ResetProgressTexts() {
    for (std::string& p : gProgress) p.clear();
}

void ProgressTick() {
    static int ticks = 0;
    // Calls 1 to 40 only count; the 41st refreshes and starts the count again.
    if (++ticks < 41) return;
    ticks = 0;
    RefreshProgressTexts();
}

std::string ProgressItemText(int channel) {
    return IsSlot(channel) ? gProgress[channel] : std::string{};
}

}  // namespace qv
