#include "services/external/Launcher.h"

#include <unistd.h>

#include <deque>
#include <mutex>

#include "core/Env.h"
#include "core/MessageIds.h"
#include "core/StatusMsg.h"
#include "platform/ChildProcess.h"
#include "services/external/ProgramArgs.h"
#include "services/external/SevenPlusGen.h"

namespace qv {
namespace {

RunningPrograms gPrograms;

struct QueuedViewer {
    int channel;
    std::string exe, paramTemplate, file;
};
std::mutex gQueueLock;
std::deque<QueuedViewer> gQueue;
constexpr size_t kMaxQueuedViewers = 32;

struct EndText {
    int RunningPrograms::*handle;
    ProgramRole role;
    const char* status;
};
constexpr EndText kEndTexts[] = {
    {&RunningPrograms::help, ProgramRole::Help, "VIEW Terminate"},
    {&RunningPrograms::map, ProgramRole::Map, "MAP Terminate"},
    {&RunningPrograms::spy, ProgramRole::Spy, "SPY Terminate"},
    {&RunningPrograms::sevenPlusGen, ProgramRole::SevenPlusGen, "7plusGen Terminate"},
    {&RunningPrograms::sevenPlusInfo, ProgramRole::SevenPlusInfo, "7plusInfo Terminate"},
};

}  // namespace

RunningPrograms& Programs() {
    return gPrograms;
}

void InstallChildEndNotice() {
    SetChildEndHandler([](int pid, int code) {
        Bus().Post(WindowId{WinRole::Control}, WM_APPTERMINATENOTIFY, pid, code);
    });
}

int StartProgram(const std::string& exe, const std::vector<std::string>& args,
                 const std::string& workDir) {
    std::vector<std::string> argv{exe};
    argv.insert(argv.end(), args.begin(), args.end());
    return SpawnProgram(argv, workDir).pid;
}

std::vector<std::string> ViewerEnvironment() {
    static int started = 0;
    return {"DESKTOP_STARTUP_ID=QVLK-" + std::to_string(getpid()) + "-viewer" +
                std::to_string(++started) + "_TIME0",
            "XDG_ACTIVATION_TOKEN"};
}

int StartViewer(const std::string& exe, const std::string& paramTemplate, const std::string& file) {
    std::vector<std::string> argv{exe};
    const std::vector<std::string> args =
        ExpandTemplate(paramTemplate.substr(0, kMaxParamText), file);
    argv.insert(argv.end(), args.begin(), args.end());
    return SpawnProgram(argv, "", ViewerEnvironment()).pid;
}

void QueueViewer(int channel, const std::string& exe, const std::string& paramTemplate,
                 const std::string& file) {
    {
        std::lock_guard g(gQueueLock);
        if (gQueue.size() >= kMaxQueuedViewers) return;
        gQueue.push_back({channel, exe, paramTemplate, file});
    }
    Bus().Post(WindowId{WinRole::Control}, WM_QV_START_VIEWERS, 0, 0);
}

void StartQueuedViewers() {
    std::deque<QueuedViewer> waiting;
    {
        std::lock_guard g(gQueueLock);
        waiting.swap(gQueue);
    }
    for (const QueuedViewer& v : waiting) {
        const int handle = StartViewer(v.exe, v.paramTemplate, v.file);
        StatusMsg("App Start", handle);
        if (handle && IsSlot(v.channel)) gPrograms.picture[static_cast<size_t>(v.channel)] = handle;
    }
}

std::optional<ProgramRole> OnProgramEnded(int handle, int exitCode) {
    if (handle == 0) return std::nullopt;
    for (const EndText& e : kEndTexts) {
        if (gPrograms.*(e.handle) != handle) continue;
        gPrograms.*(e.handle) = 0;
        StatusMsg(e.status, exitCode);
        if (e.role == ProgramRole::SevenPlusGen) SevenPlusGenEnded();
        return e.role;
    }
    for (int& pic : gPrograms.picture) {
        if (pic != handle) continue;
        pic = 0;
        StatusMsg("PicExe Terminate", exitCode);
        return ProgramRole::Picture;
    }
    return std::nullopt;
}

void ResetPrograms() {
    gPrograms = RunningPrograms{};
    std::lock_guard g(gQueueLock);
    gQueue.clear();
}

}  // namespace qv
