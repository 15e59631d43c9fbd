// What the 7PLUS information window knows of a channel's 7PLUS captures,
// kept by the main thread only. The capture runs on V24Thread; it reports
// its start and end as ordered link events (applied by the main timer) and
// counts its bytes in the channel's atomic `capturedBytes`, so nothing here
// reads a field that V24Thread writes plainly. The times are the main
// thread's, taken when the events are applied (within a tick).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

struct SevenPlusWatch {
    bool seen = false;     // a capture started on the channel in this run
    bool running = false;  // and has not ended yet
    std::string base;      // the set's base name
    int part = 0, count = 0;
    int32_t expected = 0;  // the part's size from its header
    int64_t startMs = 0, endMs = 0;
    int32_t finalBytes = 0;  // of the ended capture
};

// The event texts, built on the capturing thread.
std::string SevenPlusStartText(int part, int count, int32_t expected, std::string_view base);
std::string SevenPlusEndText(int32_t bytes);

// Main thread (the link events). The start also makes the set the channel's
// last one in the settings (`7plLastName`, `7plLastAnz`, `7plLastSess`).
void OnSevenPlusStart(int channel, std::string_view text);
void OnSevenPlusEnd(int channel, std::string_view text);

const SevenPlusWatch& SevenPlusWatchOf(int channel);
void ResetSevenPlusWatch();

// The bytes captured so far: the live count while running, else the count
// at the end.
int32_t SevenPlusBytes(int channel);

// The window's items: elapsed "%02d:%02d", part "%d / %d", bytes
// "%d / %d (%d%%)" and speed "%d cps" ("---" before the first second);
// nothing before a capture started on the channel.
struct SevenPlusFigures {
    std::string elapsed, part, bytes, speed;
};
std::optional<SevenPlusFigures> SevenPlusFiguresOf(int channel, int64_t nowMs);

// The part of the set (folder, base, count) that the channel is capturing
// now, or 0.
int SevenPlusReceivingPart(int channel, const std::string& dir, const std::string& base, int count);

}  // namespace qv
