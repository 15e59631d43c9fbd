// The end of QVLK's life: the signals that stop it and the message loop that
// runs until the quit sequence has run, then the shutdown.
#pragma once

namespace qv {
struct CommandLine;
}

namespace qv::gui {

class GuiStartupHost;

// SIGTERM and SIGHUP stand for the end of the desktop session (the automatic
// shutdown); SIGINT is the user's quit. During start-up any of them ends the
// start: open dialogs are cancelled. Needs the application object and
// InstallStopSignals (platform), which main() calls first of all.
void WatchSignals();
// The message loop until the quit sequence cleared KeepRunning, then the
// shutdown; the program's exit code. A start ended by a stop signal runs the
// automatic quit first.
int RunUntilQuit(GuiStartupHost& host);
// Watching the signals, the start-up, the message loop, the shutdown.
int RunProgram(const CommandLine& cl, GuiStartupHost& host);

}  // namespace qv::gui
