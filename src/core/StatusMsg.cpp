#include "core/StatusMsg.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "core/Env.h"
#include "core/MessageIds.h"

namespace qv {
namespace {

std::atomic<bool> gEnabled{false};
std::mutex gMutex;  // guards the path, the title slot and the observer
std::string gLogPath = "QVLK.MSG";
std::string gTitle;
std::function<void(std::string_view, int)> gObserver;

void PostTitle(std::string title, bool status) {
    {
        std::lock_guard<std::mutex> g(gMutex);
        gTitle = std::move(title);
    }
    Bus().Post(WindowId{WinRole::Control, 0}, WM_QV_TITLE, status ? 1 : 0, 0);
}

}  // namespace

void SetStatusMsgEnabled(bool on) {
    gEnabled = on;
}
bool StatusMsgEnabled() {
    return gEnabled;
}

void SetStatusLogPath(const std::string& path) {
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
        if (gObserver) gObserver(text, code);
        path = gLogPath;
    }
    if (!gEnabled) return;
    const std::string t(text);
    char title[400];
    std::snprintf(title, sizeof title, "Quorvalink/2 - %s (%d)", t.c_str(), code);
    PostTitle(title, true);

    WallTime now = Clock().Now();
    char stamp[16];
    std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    if (FILE* f = std::fopen(path.c_str(), "ab")) {
        std::fprintf(f, "%s %s (%d)\n", stamp, t.c_str(), code);
        std::fclose(f);
    }
}

void BackupStatusLog() {
    std::string path = StatusLogPath();
    std::string backup = path;
    size_t dot = backup.rfind(".MSG");
    if (dot != std::string::npos && dot + 4 == backup.size()) {
        backup.replace(dot, 4, "_MSG.BAK");
    } else {
        backup += ".BAK";
    }
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fclose(f);
        std::remove(backup.c_str());
        std::rename(path.c_str(), backup.c_str());
    }
}

std::string TakeTitleText() {
    std::lock_guard<std::mutex> g(gMutex);
    return gTitle;
}

void DebugTitle(int n) {
    char title[32];
    std::snprintf(title, sizeof title, "DEBUG int: %d", n);
    PostTitle(title, false);
}

}  // namespace qv
