/*
 * Follows a channel's 7PLUS capture from text events and turns it into the figures of the
 * information window. A start text, built here and parsed back here, fills the channel's element
 * of the file-wide array and marks it running; the end text then fixes the byte count and the end
 * time. The query functions only read that element, so they belong on the same thread as the two
 * event handlers. Figures stay absent until a start has been applied to the channel.
 */
#include "services/external/SevenPlusWatch.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"

namespace qv {
namespace {

std::array<SevenPlusWatch, kMaxSlots> gWatch;

// The next decimal number of `text` from `at` (blanks before it skipped).
bool NextNumber(std::string_view text, size_t& at, int64_t& value) {
    while (at < text.size() && text[at] == ' ') ++at;
    const auto r = std::from_chars(text.data() + at, text.data() + text.size(), value);
    if (r.ec != std::errc()) return false;
    // `at` now stands right behind the last digit, so calls can be chained over one text.
    at = static_cast<size_t>(r.ptr - text.data());
    return true;
}

}  // namespace

// The base name goes last because the reader takes the whole rest of the text for it, blanks
// included: "3 12 13800 my file" gives part 3, count 12, size 13800 and base "my file".
std::string SevenPlusStartText(int part, int count, int32_t expected, std::string_view base) {
    return std::to_string(part) + ' ' + std::to_string(count) + ' ' + std::to_string(expected) +
           ' ' + std::string(base);
}

std::string SevenPlusEndText(int32_t bytes) {
    return std::to_string(bytes);
}

void OnSevenPlusStart(int channel, std::string_view text) {
    if (!IsLinkChannel(channel)) return;
    size_t at = 0;
    int64_t part = 0, count = 0, expected = 0;
    if (!NextNumber(text, at, part) || !NextNumber(text, at, count) ||
        !NextNumber(text, at, expected) || at >= text.size() || text[at] != ' ')
        return;
    SevenPlusWatch& w = gWatch[static_cast<size_t>(channel)];
    // Nothing was changed up to here, so a malformed text leaves the previous capture standing.
    // The full reset then drops the old end time and byte count.
    w = SevenPlusWatch{};
    w.seen = w.running = true;
    w.base = std::string(text.substr(at + 1));
    w.part = static_cast<int>(part);
    w.count = static_cast<int>(count);
    w.expected = static_cast<int32_t>(expected);
    w.startMs = Clock().MonotonicMs();
    Settings& s = Cfg();
    s.p7plLastName[static_cast<size_t>(channel)] = w.base;
    s.p7plLastAnz[static_cast<size_t>(channel)] = static_cast<uint16_t>(w.count);
    s.p7plLastSess = static_cast<uint16_t>(channel);
}

void OnSevenPlusEnd(int channel, std::string_view text) {
    if (!IsLinkChannel(channel)) return;
    SevenPlusWatch& w = gWatch[static_cast<size_t>(channel)];
    // An end without a running capture is ignored, so a repeated end cannot overwrite the first
    // result.
    if (!w.running) return;
    int64_t bytes = 0;
    size_t at = 0;
    w.finalBytes = NextNumber(text, at, bytes) ? static_cast<int32_t>(bytes) : 0;
    w.running = false;
    w.endMs = Clock().MonotonicMs();
}

const SevenPlusWatch& SevenPlusWatchOf(int channel) {
    return gWatch[static_cast<size_t>(IsSlot(channel) ? channel : 0)];
}

void ResetSevenPlusWatch() {
    gWatch.fill(SevenPlusWatch{});
}

int32_t SevenPlusBytes(int channel) {
    const SevenPlusWatch& w = SevenPlusWatchOf(channel);
    if (!w.seen) return 0;
    return w.running ? Channels().slot[static_cast<size_t>(channel)].capturedBytes.load()
                     : w.finalBytes;
}

std::optional<SevenPlusFigures> SevenPlusFiguresOf(int channel, int64_t nowMs) {
    const SevenPlusWatch& w = SevenPlusWatchOf(channel);
    if (!w.seen) return std::nullopt;
    // A running capture is measured up to `nowMs`, an ended one up to its end, so its figures
    // stand still. Minutes are not folded into hours: 3700 seconds show as "61:40".
    const int64_t seconds =
        std::max<int64_t>(0, ((w.running ? nowMs : w.endMs) - w.startMs) / 1000);
    const int32_t bytes = SevenPlusBytes(channel);
    SevenPlusFigures f;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02d:%02d", static_cast<int>(seconds / 60),
                  static_cast<int>(seconds % 60));
    f.elapsed = buf;
    std::snprintf(buf, sizeof buf, "%d / %d", w.part, w.count);
    f.part = buf;
    // The product is 64-bit because bytes * 100 leaves the 32-bit range from about 21.5 million
    // bytes. 6900 of 13800 gives 50; an expected size of 0 gives 0 instead of a division by zero.
    const int percent = w.expected > 0 ? static_cast<int>(int64_t{bytes} * 100 / w.expected) : 0;
    std::snprintf(buf, sizeof buf, "%d / %d (%d%%)", bytes, w.expected, percent);
    f.bytes = buf;
    if (seconds < 1) {
        f.speed = "---";
    } else {
        // The average over the whole capture; the branch above keeps `seconds` from being 0 here.
        std::snprintf(buf, sizeof buf, "%d cps", static_cast<int>(bytes / seconds));
        f.speed = buf;
    }
    return f;
}

int SevenPlusReceivingPart(int channel, const std::string& dir, const std::string& base,
                           int count) {
    const SevenPlusWatch& w = SevenPlusWatchOf(channel);
    if (!w.running || w.base != base || w.count != count) return 0;
    if (dir != Cfg().p7plPath.str()) return 0;
    return w.part;
}

}  // namespace qv
