// QVLK: the packet-radio terminal.
#include <QApplication>
#include <QIcon>

#include "app/CommandLine.h"
#include "app/StartUp.h"
#include "gui/GuiStartup.h"
#include "gui/MainLoop.h"
#include "gui/QtTranslation.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    app.setApplicationName(QStringLiteral("QVLK"));
    app.setDesktopFileName(QStringLiteral("QVLK"));
    app.setWindowIcon(QIcon(QStringLiteral(":/QVLK.png")));
    qv::CommandLine cl = qv::ParseCommandLine(argc, argv);
    qv::gui::InstallQtTranslation(cl.moduleName);
    qv::gui::GuiStartupHost host;
    const int rc = qv::StartUp(cl, host);
    if (rc >= 0) return rc;
    qv::gui::WatchSignals();
    return qv::gui::RunUntilQuit(host);
}
