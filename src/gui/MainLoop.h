// The end of QVLK's life: the signals that stop it and the message loop that
// runs until the quit sequence has run, then the shutdown.
#pragma once

namespace qv::gui {

class GuiStartupHost;

// SIGTERM and SIGHUP stand for the end of the desktop session (the automatic
// shutdown); SIGINT is the user's quit. Needs the application object.
void WatchSignals();
// The message loop until the quit sequence cleared KeepRunning, then the
// shutdown; the program's exit code.
int RunUntilQuit(GuiStartupHost& host);

}  // namespace qv::gui
