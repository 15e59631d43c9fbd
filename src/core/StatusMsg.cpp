/*
 * Hands each status text to the observer and, while the switch is on, to the title slot and the
 * log file. StatusMsg copies the path under gMutex and lets go of it before LogLine takes
 * gLogMutex, so slow file writes do not hold up users of the title. gRepeat remembers the last
 * line across calls, which is why the path change and the backup flush it first.
 */
#include "core/StatusMsg.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <mutex>

#include "core/Env.h"
#include "core/MessageIds.h"
#include "core/ReplaceFile.h"

namespace qv {
namespace {

std::atomic<bool> gEnabled{false};
std::mutex gMutex;  // guards the path, the title slot and the observer
std::string gLogPath = "QVLK.MSG";
std::string gTitle;
std::function<void(std::string_view, int)> gObserver;

// The message written last and how often it came again since.
struct Repeat {
    std::string text;
    int code = 0;
    long count = 0;
    // Monotonic time of the last write for this message, either its first line or a repeat line.
    int64_t sinceMs = 0;
};
std::mutex gLogMutex;  // guards the file and gRepeat; taken after gMutex only
Repeat gRepeat;

void PostTitle(std::string title, bool status) {
    {
        std::lock_guard<std::mutex> g(gMutex);
        // Stored before the post, so the receiver finds this text or a newer one.
        gTitle = std::move(title);
    }
    Bus().Post(WindowId{WinRole::Control, 0}, WM_QV_TITLE, status ? 1 : 0, 0);
}

std::string Stamp() {
    WallTime now = Clock().Now();
    char stamp[16];
    std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    return stamp;
}

void AppendLine(const std::string& path, const std::string& line) {
    // Never through a link planted at the log's name.
    const int fd = OpenForAppendNoFollow(path, true);
    if (fd < 0) return;
    // write may take only part of the data, so the loop goes on with the rest. An error or a zero
    // result gives up the remainder of the line.
    for (size_t done = 0; done < line.size();) {
        const ssize_t w = ::write(fd, line.data() + done, line.size() - done);
        if (w <= 0) break;
        done += static_cast<size_t>(w);
    }
    ::close(fd);
}

std::string Line(const Repeat& r) {
    return Stamp() + " " + r.text + " (" + std::to_string(r.code) + ")";
}

std::string RepeatLine(const Repeat& r) {
    // The time is that of writing the count, not of the first message.
    return Line(r) + " repeated " + std::to_string(r.count) + " times\n";
}

// Writes the line, or counts it when it repeats the one written last.
void LogLine(const std::string& path, std::string_view text, int code) {
    std::lock_guard<std::mutex> g(gLogMutex);
    const int64_t nowMs = Clock().MonotonicMs();
    // An empty text marks the cleared state, so an empty message is written each time and never
    // counted.
    if (gRepeat.code == code && gRepeat.text == text && !gRepeat.text.empty()) {
        ++gRepeat.count;
        // Checked only when a repeat arrives; no timer runs. After a line at 0 ms, repeats at
        // 20000 and 59999 are just counted, and one at 60000 writes "repeated 3 times".
        if (nowMs - gRepeat.sinceMs < kStatusRepeatFlushMs) return;
        AppendLine(path, RepeatLine(gRepeat));
        gRepeat.count = 0;
        gRepeat.sinceMs = nowMs;
        return;
    }
    // The old message's count must go out before gRepeat is overwritten, and above the new line in
    // the log.
    if (gRepeat.count > 0) AppendLine(path, RepeatLine(gRepeat));
    gRepeat = {std::string(text), code, 0, nowMs};
    AppendLine(path, Line(gRepeat) + "\n");
}

}  // namespace

void SetStatusMsgEnabled(bool on) {
    gEnabled = on;
}
bool StatusMsgEnabled() {
    return gEnabled;
}

void SetStatusLogPath(const std::string& path) {
    // Sends a pending count to the old file. It locks gMutex itself, so it has to run before the
    // lock below.
    FlushStatusLog();
    std::lock_guard<std::mutex> g(gMutex);
    gLogPath = path;
}

const std::string& StatusLogPath() {
    return gLogPath;
}

void SetStatusMsgObserver(std::function<void(std::string_view, int)> observer) {
    std::lock_guard<std::mutex> g(gMutex);
    gObserver = std::move(observer);
}

void StatusMsg(std::string_view text, int code) {
    std::string path;
    {
        std::lock_guard<std::mutex> g(gMutex);
        // Runs with gMutex held: an observer that calls StatusMsg or another function locking
        // gMutex would block itself.
        if (gObserver) gObserver(text, code);
        path = gLogPath;
    }
    if (!gEnabled) return;
    const std::string t(text);
    char title[400];
    // The title is cut to 399 characters, while the log gets the whole text. The copy t supplies
    // the closing zero that a string_view need not have.
    std::snprintf(title, sizeof title, "Quorvalink/2 - %s (%d)", t.c_str(), code);
    PostTitle(title, true);
    LogLine(path, text, code);
}

void FlushStatusLog() {
    std::string path;
    {
        std::lock_guard<std::mutex> g(gMutex);
        path = gLogPath;
    }
    std::lock_guard<std::mutex> g(gLogMutex);
    if (gEnabled && gRepeat.count > 0) AppendLine(path, RepeatLine(gRepeat));
    // Cleared even when logging is off; the next message is then written in full, even if it
    // equals the last one.
    gRepeat = {};
}

void BackupStatusLog() {
    FlushStatusLog();
    std::string path = StatusLogPath();
    std::string backup = path;
    size_t dot = backup.rfind(".MSG");
    // Only an ending counts: "QVLK.MSG" has its dot at 4, and 4 + 4 is its length. "LOG.TXT"
    // becomes "LOG.TXT.BAK".
    if (dot != std::string::npos && dot + 4 == backup.size()) {
        backup.replace(dot, 4, "_MSG.BAK");
    } else {
        backup += ".BAK";
    }
    // Opening tests that a log exists; without one the older backup stays.
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fclose(f);
        std::remove(backup.c_str());
        std::rename(path.c_str(), backup.c_str());
    }
}

std::string TakeTitleText() {
    std::lock_guard<std::mutex> g(gMutex);
    // Returns a copy and leaves the slot filled, so a second call gets the same text.
    return gTitle;
}

void DebugTitle(int n) {
    char title[32];
    std::snprintf(title, sizeof title, "DEBUG int: %d", n);
    PostTitle(title, false);
}

}  // namespace qv
