// Start-up and shutdown of QVLK in their order, as plain calls; the windows
// are made by the host (the GUI). main() runs:
//   int rc = StartUp(cmdline, host);  // -1: go on into the message loop
//   ... message loop until the quit sequence cleared KeepRunning ...
//   ShutDown(host);
#pragma once
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Wiring.h"

namespace qv {

class IStartupHost {
  public:
    virtual ~IStartupHost() = default;
    virtual void ScreenSize(int& width, int& height) = 0;
    // Control window (false: "WinCreateStdWindow failed.", exit code 1).
    virtual bool CreateControlWindow() = 0;
    virtual void CreateEditorWindow() = 0;
    // Port, own calls and transfer settings, modal and in this order.
    virtual void FirstInstallDialogs() = 0;
    virtual void CreateSessionWindows() = 0;
    virtual void CreateMonitorWindow() = 0;
    // The lowest shown link channel's window (or the monitor) current, the
    // control window focused; arrangement type 4 when placements were reset.
    virtual void ShowStartWindows(bool arrange) = 0;
    // Shutdown: dispatch one round of messages.
    virtual void DispatchOnce() = 0;
    virtual void CloseWindows() = 0;
    // The functions the windows provide to the engine (none without windows).
    virtual WindowProviders Windows() { return {}; }
};

struct StartUpState {
    bool firstInstall = false;
    bool placementsReset = false;
    bool tncOpen = false;
    std::string tempUserList;
    // StartUp is under way (its dialogs run the message loop).
    bool running = false;
    // A stop signal came during start-up: the caller ends the program as the
    // automatic shutdown does, saving the settings only when settingsKnown
    // (read from the file, or the first installation answered).
    bool stopped = false;
    bool settingsKnown = false;
};
const StartUpState& StartUpInfo();

// Steps up to and including the hostmode start. -1 to run the message
// loop, else the exit code. A stop signal (platform/StopSignals) ends the
// start early: 0 before the first window, else -1 with StartUpInfo().stopped.
int StartUp(const CommandLine& cl, IStartupHost& host);
void ShutDown(IStartupHost& host);

// The data files checked at start-up with their description texts.
struct DataFileCheck {
    const char* name;
    int description;
};
// The missing ones, each as "NAME for DESCRIPTION".
std::vector<std::string> MissingDataFiles();
// The transfer directories that cannot be used, as set.
std::vector<std::string> UnusableDirectories();
// Both lists in one box; on Yes the directories are created (those that
// could not be are named in one more box). The number of missing items.
int ReportMissingFilesAndFolders();

}  // namespace qv
