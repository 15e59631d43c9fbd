/*
 * Starts 7PLUS and GoText captures by deriving folder, file name and backup name from the start
 * line. Both starts refuse a busy slot, check the received name, open the file through
 * OpenCaptureFile and set their active flag only after that succeeded. They write no content
 * themselves; the line inspector does so once the flag is set. GoText files named as 7PLUS error
 * or correction files go to the 7PLUS folder and follow its backup setting.
 */
#include "services/capture/SevenPlusCapture.h"

#include <cstdio>
#include <string>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/FileOps.h"
#include "core/NewFile.h"
#include "core/SevenPlusHeader.h"
#include "core/StatusMsg.h"
#include "link/LinkEvents.h"
#include "link/TextUtil.h"
#include "services/capture/FileSlot.h"
#include "services/capture/ReceivedName.h"
#include "services/external/SevenPlusWatch.h"

namespace qv {
namespace {

constexpr size_t kGoTextNameMax = 14;
// 254 is FE in hex, so the number fits the two characters it replaces.
constexpr int kNumberedTries = 254;

// At least two upper-case digits: 10 gives "0A".
std::string Hex2(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X", n);
    return buf;
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// "TEST.ERR" -> "TEST.E01" .. "TEST.EFE": the first name that is free.
std::string FreeNumberedName(const std::string& dir, const std::string& name, size_t at) {
    for (int n = 1; n <= kNumberedTries; ++n) {
        std::string candidate = name;
        std::string digits = Hex2(n);
        // For "TEST.ERR" the match is at 4 and at is 6, so "RR" becomes "01". Text after the
        // extension stays: "A.ERR.TXT" becomes "A.E01.TXT".
        candidate.replace(at, std::min<size_t>(2, candidate.size() - at), digits);
        if (!AnythingAt(JoinPath(dir, candidate))) return candidate;
    }
    // With every number taken the name is empty, which the caller turns into kNameError.
    return {};
}

}  // namespace

bool StartSevenPlusCapture(int channel, std::string_view line) {
    if (!IsLinkChannel(channel)) return false;
    ChannelSlot& s = Channels().slot[channel];
    if (s.captureOpen || line.size() < kSevenPlusHeaderMin) return false;
    SevenPlusHeader h = ParseSevenPlusHeader(line);
    if (h.partNumber > h.partCount) {
        StatusMsg("7+ part# error", h.partNumber);
        return false;
    }
    // Padding blanks are removed first, since they would otherwise become part of the file name.
    std::string base(Trimmed(h.baseName));
    if (!IsPlainFileName(base)) {
        StatusMsg("7+ name violation", channel);
        return false;
    }
    const Settings& c = Cfg();
    s.expectedSize = h.sizeEstimate;
    const std::string nn = Hex2(h.partNumber);
    // Part 10 of 12 of TEST goes to TEST.P0A, with TEST.$0A as backup; a file in a single part
    // becomes TEST.7PL.
    CaptureTarget t{c.p7plPath.str(), base + (h.partCount <= 1 ? ".7PL" : ".P" + nn),
                    c.p7plBackup ? base + ".$" + nn : std::string()};
    CaptureOpen r = OpenCaptureFile(channel, t, kKind7Plus);
    if (r == CaptureOpen::kNameError) StatusMsg("7+ name error", channel);
    if (r == CaptureOpen::kOpenError) StatusMsg("7+ Create Error", channel);
    if (r != CaptureOpen::kOk) return false;
    // Set before the inspector reaches its 7PLUS write for the same line, so the header line is
    // stored as well.
    s.sevenPlusActive = 1;
    // The main thread makes it the channel's last set (settings) and times it.
    PostLinkEvent(LinkEventKind::SevenPlusStart, channel,
                  SevenPlusStartText(h.partNumber, h.partCount, h.sizeEstimate, base));
    return true;
}

// Starts inside the tag, skips to its end and over the blanks, then takes one word: " go_text.
// TEST.TXT" gives "TEST.TXT". A longer word is cut to 14 characters. A line without a name gives
// an empty view, which the name check refuses.
std::string_view GoTextName(std::string_view line) {
    size_t i = 7;
    while (i < line.size() && line[i] != ' ') ++i;
    while (i < line.size() && line[i] == ' ') ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\r' && line[i] != '\n') ++i;
    if (start >= line.size()) return {};
    return line.substr(start, std::min(i - start, kGoTextNameMax));
}

bool StartGoTextCapture(int channel, std::string_view line) {
    if (!IsLinkChannel(channel)) return false;
    ChannelSlot& s = Channels().slot[channel];
    if (s.captureOpen) return false;
    std::string name(GoTextName(line));
    if (!IsPlainFileName(name)) {
        StatusMsg("GoText name violation", channel);
        return false;
    }
    const Settings& c = Cfg();
    size_t err = FindTextNoCase(name, ".ERR");
    size_t cor = FindTextNoCase(name, ".COR");
    const bool sevenPlusFile = err != std::string::npos || cor != std::string::npos;
    CaptureTarget t{sevenPlusFile ? c.p7plPath.str() : c.GtxPath.str(), name, {}};
    const bool backup = sevenPlusFile ? c.p7plBackup != 0 : c.GtxBackup != 0;
    // With the backup setting off, the backup name stays empty and an existing file makes the open
    // fail.
    if (backup && AnythingAt(JoinPath(t.dir, name))) {
        if (sevenPlusFile) {
            // Error and correction files are numbered instead of replaced.
            t.name = FreeNumberedName(t.dir, name, (err != std::string::npos ? err : cor) + 2);
        } else {
            t.backup = WithLastChar(name, '$');
        }
    }
    CaptureOpen r =
        t.name.empty() ? CaptureOpen::kNameError : OpenCaptureFile(channel, t, kKindGoText);
    if (r == CaptureOpen::kNameError) StatusMsg("GoText name error", channel);
    if (r == CaptureOpen::kOpenError) StatusMsg("Gtx Create Error", channel);
    if (r != CaptureOpen::kOk) return false;
    // The start line gives no length, so a GoText capture has no expected size and does not end by
    // byte count.
    s.expectedSize = 0;
    s.goTextActive = 1;
    return true;
}

}  // namespace qv
