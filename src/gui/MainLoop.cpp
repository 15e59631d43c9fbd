#include "gui/MainLoop.h"

#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>

#include "app/StartUp.h"
#include "core/ChannelTable.h"
#include "gui/ControlWindow.h"
#include "gui/GuiStartup.h"
#include "link/V24Thread.h"

namespace qv::gui {

namespace {

int gSignalPipe[2] = {-1, -1};

void OnSignal(int sig) {
    const char c = static_cast<char>(sig);
    (void)!write(gSignalPipe[1], &c, 1);
}

}  // namespace

void WatchSignals() {
    if (!qApp || pipe(gSignalPipe) != 0) return;
    auto* n = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(n, &QSocketNotifier::activated, qApp, [] {
        char c = 0;
        if (read(gSignalPipe[0], &c, 1) != 1) return;
        ControlWindow* w = TheControlWindow();
        if (!w) return QCoreApplication::exit(0);
        if (c == SIGINT ? w->RequestQuit(false) : w->SystemShutdown()) QCoreApplication::exit(0);
    });
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGHUP, OnSignal);
    std::signal(SIGINT, OnSignal);
}

int RunUntilQuit(GuiStartupHost& host) {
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

}  // namespace qv::gui
