#include "gui/MainLoop.h"

#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstdio>

#include "app/StartUp.h"
#include "core/ChannelTable.h"
#include "gui/ControlWindow.h"
#include "gui/GuiStartup.h"
#include "link/V24Thread.h"
#include "platform/StopSignals.h"

namespace qv::gui {

namespace {

// Cancels the dialogs the start-up has open (first installation, TNC status,
// boxes), so that it reaches its next step; new ones are refused
// (DialogsRefused). Repeated while the start runs, for a dialog that was
// being opened when the signal came.
void CancelStartDialogs() {
    if (!StartUpInfo().running) return;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
    QTimer::singleShot(100, qApp, CancelStartDialogs);
}

void OnStopSignal(int sig) {
    if (StartUpInfo().running) return CancelStartDialogs();
    ControlWindow* w = TheControlWindow();
    if (!w) return QCoreApplication::exit(0);
    if (sig == SIGINT ? w->RequestQuit(false) : w->SystemShutdown()) QCoreApplication::exit(0);
}

}  // namespace

void WatchSignals() {
    static bool watching = false;
    if (!qApp || watching || !InstallStopSignals()) return;
    watching = true;
    auto* n = new QSocketNotifier(StopSignalFd(), QSocketNotifier::Read, qApp);
    QObject::connect(n, &QSocketNotifier::activated, qApp, [] {
        while (const int sig = TakeStopSignal()) OnStopSignal(sig);
    });
}

int RunUntilQuit(GuiStartupHost& host) {
    if (StartUpInfo().stopped) {
        // As the automatic shutdown does; a first installation cut short
        // keeps no settings, so the next start asks again.
        ControlWindow* w = TheControlWindow();
        if (w && StartUpInfo().settingsKnown) w->RequestQuit(true);
        Channels().flags.KeepRunning = 0;
    }
    while (Channels().flags.KeepRunning) QApplication::exec();
    ShutDown(host);
    // A V24 thread that did not end in time (a TNC that hangs in a write)
    // must not turn the end of the program into an abort.
    if (V24ThreadRunning()) {
        std::fflush(nullptr);
        _exit(0);
    }
    return 0;
}

int RunProgram(const CommandLine& cl, GuiStartupHost& host) {
    WatchSignals();
    const int rc = StartUp(cl, host);
    if (rc >= 0) return rc;
    return RunUntilQuit(host);
}

}  // namespace qv::gui
