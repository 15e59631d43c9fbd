// Windows open where they were saved: the control, monitor, session and
// editor windows are moved, the settings written, read again by a new start,
// and the new windows stand at the same places with the same sizes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <map>
#include <string>

#include "config/IniFile.h"
#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/ResString.h"
#include "display/TextBuffer.h"
#include "gui/ControlWindow.h"
#include "gui/GuiDriver.h"
#include "gui/GuiStartup.h"
#include "gui/MonitorWindow.h"
#include "gui/SessionWindow.h"
#include "support/Fakes.h"

namespace qv {
namespace {

// Moves the four windows to known rectangles, writes the settings and compares a second set of
// windows with them by name. Open sets up the channel table and the buffers before it creates
// windows, and Windows gathers them under fixed names, finding the editor by its object name among
// the top-level widgets. WriteIni has to run after the moves and ReadIni before the second Open.
QWidget* EditorWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("Editor")) return w;
    return nullptr;
}

std::map<std::string, QWidget*> Windows(gui::GuiStartupHost& host) {
    return {{"control", host.Control()},
            {"monitor", host.Monitor()},
            {"session 1", host.Session(1)},
            {"editor", EditorWindow()}};
}

void Open(gui::GuiStartupHost& host) {
    InitChannelTableFromSettings();
    for (int ch = 0; ch < SlotCount(); ++ch) InitBuffer(ChannelBuffer(ch), 50);
    ASSERT_TRUE(host.CreateControlWindow());
    host.CreateEditorWindow();
    host.CreateSessionWindows();
    host.CreateMonitorWindow();
    QApplication::processEvents();
}

TEST(WindowPlacement, PositionsAndSizesSurviveSaveAndRestart) {
    test::EnsureApp();
    test::TempDir dir;
    const std::string ini = dir.File("QVLK.INI");
    LoadResourceCatalogue("QV_N001");
    ResetChannelTable(5);
    SetDefaults(1280, 1024);
    Cfg().Show[1] = 8;
    Cfg().EdSizX = 300;  // the editor's size has no default
    Cfg().EdSizY = 200;
    std::map<std::string, QRect> placed;
    {
        gui::GuiStartupHost host;
        Open(host);
        int i = 0;
        // The map runs in key order, so control gets i = 0 and editor i = 1, which is 190,130 with
        // 530 by 290. Each window has its own rectangle, so swapped entries would show.
        for (auto& [name, w] : Windows(host)) {
            ASSERT_NE(w, nullptr) << name;
            const QRect r(100 + 90 * i, 60 + 70 * i, 520 + 10 * i, 280 + 10 * i);
            ++i;
            w->resize(r.size());
            w->move(r.topLeft());
            // move() places the frame's corner while resize() sets the size without the frame, so
            // both are read back in those terms.
            placed[name] = QRect(w->frameGeometry().topLeft(), w->size());
        }
        QApplication::processEvents();
        ASSERT_TRUE(WriteIni(ini));
        host.CloseWindows();
    }
    ResetChannelTable(5);
    // Back to the defaults before reading, so that a placement that has a default must come from
    // the file.
    SetDefaults(1280, 1024);
    ASSERT_TRUE(ReadIni(ini));
    {
        gui::GuiStartupHost host;
        Open(host);
        for (auto& [name, w] : Windows(host)) {
            ASSERT_NE(w, nullptr) << name;
            EXPECT_EQ(QRect(w->frameGeometry().topLeft(), w->size()), placed[name]) << name;
        }
        host.CloseWindows();
    }
}

}  // namespace
}  // namespace qv
