// The program launcher: starts external programs by argument vector, keeps
// the handle of each that runs (0: not running) and turns the reaper's
// report of a child's end into WM_APPTERMINATENOTIFY on the control window.
// Handles are written on the main thread only.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/ChannelTable.h"

namespace qv {

// Parameter texts are cut to this. Program names are not: a cut name would
// start another program.
inline constexpr size_t kMaxParamText = 79;

enum class ProgramRole { Help, Map, Spy, SevenPlusGen, SevenPlusInfo, Picture };

struct RunningPrograms {
    int help = 0, map = 0, spy = 0, sevenPlusGen = 0, sevenPlusInfo = 0;
    std::array<int, kMaxSlots> picture{};  // per channel
};
RunningPrograms& Programs();

// Reports children's ends to the control window; once at start-up.
void InstallChildEndNotice();

// argv[0] = `exe`; the handle, or 0 when it could not be started. `workDir` empty: the terminal's.
int StartProgram(const std::string& exe, const std::vector<std::string>& args,
                 const std::string& workDir = "");

// The parameter template's words with "$" replaced by the file. The viewer
// opens behind the terminal's windows where the desktop allows it: it gets
// a startup id with the time 0 (X11: a window that is not to be activated
// when it appears) and no activation token (Wayland). A program cannot name
// another program's window, so the viewer keeps its own title.
int StartViewer(const std::string& exe, const std::string& paramTemplate, const std::string& file);
// The environment changes of that start.
std::vector<std::string> ViewerEnvironment();

// From any thread (the capture services run on V24Thread): the viewer waits
// in a queue and WM_QV_START_VIEWERS asks the control window to start it.
void QueueViewer(int channel, const std::string& exe, const std::string& paramTemplate,
                 const std::string& file);
// Main thread: starts what waits; each handle becomes its channel's picture viewer.
void StartQueuedViewers();

// WM_APPTERMINATENOTIFY: clears the matching handle and writes its status
// message with the exit code ("VIEW Terminate", "MAP Terminate", "SPY
// Terminate", "7plusGen Terminate", "PicExe Terminate"); the 7PLUS
// generator's end then appends its files to the group list. Which role
// ended, if any.
std::optional<ProgramRole> OnProgramEnded(int handle, int exitCode);

// Back to nothing running (tests).
void ResetPrograms();

}  // namespace qv
