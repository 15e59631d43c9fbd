// QVLK: the packet-radio terminal.
#include <QApplication>
#include <QIcon>

#include "app/CommandLine.h"
#include "gui/GuiStartup.h"
#include "gui/MainLoop.h"
#include "gui/QtTranslation.h"
#include "platform/StopSignals.h"

int main(int argc, char** argv) {
    // Before anything else: a signal from here on ends the program in order.
    qv::InstallStopSignals();
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    app.setApplicationName(QStringLiteral("QVLK"));
    app.setDesktopFileName(QStringLiteral("QVLK"));
    app.setWindowIcon(QIcon(QStringLiteral(":/QVLK.png")));
    qv::CommandLine cl = qv::ParseCommandLine(argc, argv);
    qv::gui::InstallQtTranslation(cl.moduleName);
    qv::gui::GuiStartupHost host;
    return qv::gui::RunProgram(cl, host);
}
