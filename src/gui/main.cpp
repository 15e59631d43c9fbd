// QVLK: the packet-radio terminal.
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>

#include "app/CommandLine.h"
#include "app/StartUp.h"
#include "core/ChannelTable.h"
#include "gui/ControlWindow.h"
#include "gui/GuiStartup.h"
#include "link/V24Thread.h"

namespace {

int gSignalPipe[2] = {-1, -1};

void OnSignal(int sig) {
    const char c = static_cast<char>(sig);
    (void)!write(gSignalPipe[1], &c, 1);
}

// SIGTERM and SIGHUP stand for the end of the desktop session: the automatic
// shutdown; SIGINT is the user's quit.
void WatchSignals(QApplication& app) {
    if (pipe(gSignalPipe) != 0) return;
    auto* n = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(n, &QSocketNotifier::activated, &app, [] {
        char c = 0;
        if (read(gSignalPipe[0], &c, 1) != 1) return;
        qv::gui::ControlWindow* w = qv::gui::TheControlWindow();
        if (!w) return QCoreApplication::exit(0);
        if (c == SIGINT ? w->RequestQuit(false) : w->SystemShutdown()) QCoreApplication::exit(0);
    });
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGHUP, OnSignal);
    std::signal(SIGINT, OnSignal);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    app.setApplicationName(QStringLiteral("QVLK"));
    qv::CommandLine cl = qv::ParseCommandLine(argc, argv);
    qv::gui::GuiStartupHost host;
    const int rc = qv::StartUp(cl, host);
    if (rc >= 0) return rc;
    WatchSignals(app);
    // The loop ends when the quit sequence has run (KeepRunning cleared).
    while (qv::Channels().flags.KeepRunning) app.exec();
    qv::ShutDown(host);
    // A V24 thread that did not end in time (a TNC that hangs in a write)
    // must not turn the end of the program into an abort.
    if (qv::V24ThreadRunning()) {
        std::fflush(nullptr);
        _exit(0);
    }
    return 0;
}
