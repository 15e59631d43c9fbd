/*
 * Keeps a text logbook with one fixed-column line per connection. A connect appends a line
 * carrying an open mark and the channel's tag in braces; a link end finds that line again and
 * overwrites the mark, the blanks behind it and the tag in place, so the file keeps its length.
 * CheckLog goes through the end of the file and reconciles open entries with the channel table.
 * FormatLogEntry, CloseText, IsOpenEntry and the patch in CheckLog rely on the same columns and
 * must change together.
 */
#include "tracking/Logbook.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/ResIds.h"
#include "tracking/LogLines.h"
#include "tracking/StatusText.h"
#include "tracking/TrackDeps.h"

namespace qv {
namespace {

// LogbookPath hands out a reference to this string, so the path must not be changed while an entry
// is being written.
std::string& PathStore() {
    static std::string path = "QVLK.LOG";
    return path;
}

char HexDigit(int channel) {
    // The mask keeps the index within the sixteen digits; channel 10 gives 'A'.
    return "0123456789ABCDEF"[channel & 15];
}

// Texts from the TNC or a remote station must not break the line structure.
std::string Sanitised(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // Compared as unsigned, so bytes from 0x80 up are not taken for control characters where
        // char is signed.
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) c = ' ';
    }
    return out;
}

// Longer text is kept whole and pushes the columns behind it to the right.
std::string RightAligned(std::string_view text, size_t width) {
    std::string out;
    if (text.size() < width) out.assign(width - text.size(), ' ');
    out.append(text);
    return out;
}

// A resource text's line breaks (CR) as line ends of the file.
std::string WithLineEnds(std::string_view text, std::string_view eol) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out.append(eol);
            // CR LF counts as one break, so the LF is stepped over.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (text[i] == '\n') {
            out.append(eol);
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// Repeats after short writes and interrupts; a result of zero counts as failure, which keeps the
// loop from spinning.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Needs a descriptor opened without O_APPEND: on Linux, pwrite on an appending one writes at the
// end whatever the offset.
bool WriteAt(int fd, std::string_view bytes, long offset) {
    while (!bytes.empty()) {
        ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
        offset += n;
    }
    return true;
}

int InfoSeconds() {
    return Cfg().DlgTimeOut;
}

// The line end the file already uses (LF when its last line end is a bare
// LF), CR LF for a new or single-line file.
std::string_view LineEndOf(int fd, long size) {
    char tail[512];
    long from = size > static_cast<long>(sizeof tail) ? size - static_cast<long>(sizeof tail) : 0;
    ssize_t got = ::pread(fd, tail, static_cast<size_t>(size - from), from);
    // Searches backwards through at most the last 512 bytes for the last LF; the byte before it
    // decides.
    for (ssize_t i = got - 1; i >= 0; --i) {
        if (tail[i] != '\n') continue;
        if (i > 0) return tail[i - 1] == '\r' ? "\r\n" : "\n";
        // The LF is the first byte of the window: at the start of the file it is bare, otherwise
        // the byte in front has to be read separately.
        if (from == 0) return "\n";
        char before = 0;
        if (::pread(fd, &before, 1, from - 1) == 1 && before != '\r') return "\n";
        return "\r\n";
    }
    return "\r\n";
}

std::string Header(std::string_view eol) {
    std::string h = "        *** Packet Radio Logbook  -  Quorvalink/2 ***";
    h.append(eol).append(eol);
    h.append(WithLineEnds(TrackResString(kResLogbookHeadings), eol));
    // No line end follows the dashes, because AppendEntry starts each entry with one.
    h.append(eol).append(79, '-');
    return h;
}

// Opens the logbook for appending; a missing one is announced and created,
// and a new or empty one gets its header. -1 with errno set when that fails.
int OpenOrCreate(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        Ui().TimedInfoBox(TrackResString(kResLogbookNew1),
                          path + "\r" + TrackResString(kResLogbookNew2), InfoSeconds());
        // O_EXCL makes creation fail if the file has appeared since the first open, for example
        // while the box was shown; the existing file is then opened instead.
        fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0644);
        if (fd < 0 && errno == EEXIST)
            fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    }
    // Any empty file gets the header, not just one created here. A failed header is logged, but
    // the descriptor is still returned.
    if (fd >= 0 && FileSize(fd) == 0 && !WriteAll(fd, Header("\r\n")))
        TrackStatusMsg("WriteLogEntry header", errno);
    return fd;
}

// OpenOrCreate; -1 when that fails (the user has been told).
int OpenForAppend(const std::string& path) {
    int fd = OpenOrCreate(path);
    if (fd < 0) {
        TrackStatusMsg("WriteLogEntry open", errno);
        Ui().ErrorBox(path, TrackResString(kResFileCreateFailed));
    }
    return fd;
}

bool AppendEntry(int channel, std::string_view ownCall, std::string_view portText,
                 std::string_view partner) {
    const std::string& path = LogbookPath();
    int fd = OpenForAppend(path);
    if (fd < 0) return false;
    // The line end goes in front of the entry, since the file's last line is left without one.
    std::string entry(LineEndOf(fd, FileSize(fd)));
    entry += FormatLogEntry(Clock().Now(), channel, ownCall, portText, partner);
    bool ok = WriteAll(fd, entry);
    int err = errno;
    // close stands first in the condition so that it runs even after a failed write.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        TrackStatusMsg("WriteLogEntry write", err);
        Ui().ErrorBox(path, TrackResString(kResFileCreateFailed));
    }
    return ok;
}

// Offset of the most recent open entry of the channel at or after `from`
// whose tag lies within `window` bytes of the end; -1 when none.
long FindOpenEntry(int fd, int channel, long from, long limit) {
    long found = -1;
    ForEachLine(fd, from, [&](long offset, std::string_view line) {
        if (IsOpenEntry(line, channel) && offset + kLogTagColumn >= limit) found = offset;
        // Going on after a match lets a later entry replace an earlier one.
        return true;
    });
    return found;
}

bool CloseEntry(int channel, std::string_view statusText) {
    const std::string& path = LogbookPath();
    // Opened without O_APPEND, since the entry is overwritten in place.
    int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        // A missing logbook is started here as at a connect; it then holds
        // no entry to close.
        int created = OpenOrCreate(path);
        if (created >= 0) {
            ::close(created);
            fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        }
    }
    if (fd < 0) {
        TrackStatusMsg("WriteLogEntry close open", errno);
        Ui().ErrorBox(path, TrackResString(kResLogbookCloseFailed));
        return false;
    }
    long size = FileSize(fd);
    // Negative for a file shorter than kCloseSearchBytes; the search then starts at 0 and accepts
    // every open entry of the channel.
    long limit = size - kCloseSearchBytes;
    // Starting one byte before the earliest acceptable line keeps ForEachLine from skipping that
    // line as cut.
    long at = FindOpenEntry(fd, channel, std::max(0L, limit - kLogTagColumn - 1), limit);
    bool ok = false;
    if (at >= 0) {
        // Column 17 is the blank before the open mark. The 25 characters of CloseText cover
        // columns 17 to 41: '-' lands on the mark in column 18 and "(3)" replaces "{3}", so
        // IsOpenEntry no longer matches.
        ok = WriteAt(fd, CloseText(Clock().Now(), channel), at + 17);
        if (!ok) {
            TrackStatusMsg("WriteLogEntry close write", errno);
            Ui().ErrorBox(path, TrackResString(kResLogbookCloseFailed));
        }
    } else if (FindOpenEntry(fd, channel, 0, 0) >= 0) {
        // Open, but too far back to be this link's entry.
        Ui().ErrorBox(path, TrackResString(kResLogbookCloseFailed));
    } else if (Cfg().InfQSOnotFound) {
        // Reached when the whole file has no open entry for this channel and the setting asks for
        // the notice.
        Ui().TimedInfoBox(TrackResString(kResLogbookNoEntry1),
                          std::string(statusText) + "\r" + TrackResString(kResLogbookNoEntry2),
                          InfoSeconds());
    }
    ::close(fd);
    return ok;
}

int Digit(char c) {
    return (c >= '0' && c <= '9') ? c - '0' : -1;
}

// "dd.mm.yy hh:mm:ss" at the start of the line as tenths of the year; -1
// when the stamp is damaged.
int32_t StampTenths(std::string_view line) {
    static constexpr int kPos[6] = {0, 3, 6, 9, 12, 15};
    // Separators behind the first five number pairs; the sixth has none, hence the i < 5 test
    // below.
    static constexpr char kSep[5] = {'.', '.', ' ', ':', ':'};
    if (line.size() < 17) return -1;
    int v[6];
    for (int i = 0; i < 6; ++i) {
        int hi = Digit(line[kPos[i]]), lo = Digit(line[kPos[i] + 1]);
        if (hi < 0 || lo < 0) return -1;
        v[i] = hi * 10 + lo;
        if (i < 5 && line[kPos[i] + 2] != kSep[i]) return -1;
    }
    // The year only has to be two digits and does not enter the result; the day is not compared
    // with the month's length.
    if (v[0] < 1 || v[0] > 31 || v[1] < 1 || v[1] > 12 || v[3] > 23 || v[4] > 59 || v[5] > 59)
        return -1;
    return ConnectTimeOf(v[0], v[1], v[3], v[4], v[5]);
}

}  // namespace

void SetLogbookPath(std::string path) {
    PathStore() = std::move(path);
}
const std::string& LogbookPath() {
    return PathStore();
}

std::string FormatLogEntry(const WallTime& t, int channel, std::string_view ownCall,
                           std::string_view portText, std::string_view partner) {
    std::string line = DateTimeStamp(t);
    line += ' ';
    line += static_cast<char>(kOpenMark);
    // Columns 19 to 36 stay blank to leave room for the end stamp. With a 17-character stamp the
    // mark is in column 18, the tag in 39 to 41, the own call in 43 to 50, the port in 53 to 60
    // and the partner from 62.
    line.append(18, ' ');
    line += "  {";
    line += HexDigit(channel);
    line += "} ";
    line += RightAligned(Sanitised(ownCall), 8);
    line += "  ";
    line += RightAligned(Sanitised(portText), 8);
    line += ' ';
    line += Sanitised(partner);
    line += ' ';
    return line;
}

// Takes what follows "to ", or the whole text without it, up to the first " - ". "CONNECTED to AAA
// - x" gives "AAA"; for a via connect the path is added, as in "AAA (via: path)".
std::string PartnerField(std::string_view statusText, int event, std::string_view connectPath) {
    std::string_view partner = statusText;
    if (std::optional<size_t> to = FindNoCase(statusText, "to "))
        partner = statusText.substr(*to + 3);
    size_t dateSuffix = partner.find(" - ");
    if (dateSuffix != std::string_view::npos) partner = partner.substr(0, dateSuffix);
    std::string out(partner);
    if (event == kEvViaConnected) out += " (via: " + std::string(connectPath) + ")";
    return out;
}

// Must stay exactly as long as the columns it overwrites: 3 + 17 + 3 + 1 + 1 = 25 characters with
// a 17-character stamp.
std::string CloseText(const WallTime& t, int channel) {
    std::string text = " - " + DateTimeStamp(t) + "  (";
    text += HexDigit(channel);
    text += ')';
    return text;
}

bool IsOpenEntry(std::string_view line, int channel) {
    // The length test comes first because column 41 is read below; the cast keeps a mark byte
    // above 0x7F from comparing as negative.
    return line.size() > 41 && static_cast<unsigned char>(line[18]) == kOpenMark &&
           line[39] == '{' && line[40] == HexDigit(channel) && line[41] == '}';
}

bool WriteLogEntry(int channel, std::string_view ownCall, std::string_view portText,
                   std::string_view statusText, int event) {
    switch (event) {
        case kEvConnected:
        case kEvViaConnected: {
            std::string path;
            if (IsSlot(channel)) path = Channels().slot[channel].connectPath.str();
            return AppendEntry(channel, ownCall, portText, PartnerField(statusText, event, path));
        }
        case kEvDisconnected:
        case kEvLinkFailure:
        case kEvReconnected:
            // A reconnect also closes the channel's open entry and starts no new one here.
            return CloseEntry(channel, statusText);
        default:
            // Other events write nothing and count as success.
            return true;
    }
}

int CheckLog() {
    static std::atomic<bool> busy{false};
    // A call that overlaps a running check returns 0 at once, the same value as when nothing was
    // closed.
    if (busy.exchange(true)) return 0;
    int fd = ::open(LogbookPath().c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        busy = false;
        return -1;
    }
    long size = FileSize(fd);
    // Patches are collected first and written after the scan, so the scan reads the file as it
    // was.
    std::vector<std::pair<long, std::string>> patches;
    ForEachLine(fd, size > kCheckLogBytes ? size - kCheckLogBytes : 0,
                [&](long offset, std::string_view line) {
                    // Channel 0 is left out of the check.
                    for (int ch = 1; ch < SlotCount(); ++ch) {
                        if (!IsOpenEntry(line, ch)) continue;
                        ChannelSlot& s = Channels().slot[ch];
                        if (s.link.LinkState == 0) {
                            // Columns 18 to 41 of an entry whose link is down: '-' replaces the
                            // mark, '?' in column 20 stands in for the unknown end time, and the
                            // braces in columns 39 and 41 become parentheses.
                            std::string patch(line.substr(18, 24));
                            patch[0] = '-';
                            patch[2] = '?';
                            patch[21] = '(';
                            patch[23] = ')';
                            patches.emplace_back(offset + 18, std::move(patch));
                        } else if (line.size() >= 64 && line[61] == ' ') {
                            // The link is still up, so start time and call are restored from the
                            // entry. The blank required in column 61 shows that no long field has
                            // shifted the partner column.
                            int32_t tenths = StampTenths(line);
                            if (tenths >= 0) s.connectTime = tenths;
                            std::string_view word = line.substr(kLogPartnerColumn);
                            // Only the first word is the call: "AAA (via: path)" gives "AAA".
                            word = word.substr(0, word.find(' '));
                            if (!word.empty()) s.call = word.substr(0, 12);
                        }
                        break;
                    }
                    return true;
                });
    int closed = 0;
    for (const auto& [offset, patch] : patches) {
        if (WriteAt(fd, patch, offset))
            ++closed;
        else
            TrackStatusMsg("CheckLog write", errno);
    }
    ::close(fd);
    busy = false;
    return closed;
}

bool LogHasOpenEntry(int channel, std::string_view call) {
    if (call.empty()) return false;
    int fd = ::open(LogbookPath().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool found = false;
    ForEachLine(fd, 0, [&](long, std::string_view line) {
        // The search starts one column before the partner field, so a call passed with a leading
        // blank can match at the field's start.
        found = IsOpenEntry(line, channel) && line.size() >= kLogPartnerColumn &&
                ContainsNoCase(line.substr(kLogPartnerColumn - 1), call);
        // Stops at the first hit; otherwise the next line would overwrite found.
        return !found;
    });
    ::close(fd);
    return found;
}

}  // namespace qv
