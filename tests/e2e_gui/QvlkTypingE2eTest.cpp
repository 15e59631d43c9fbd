// Typing goes on while the program shows things by itself: a station calls
// on channel 2 while the operator types into channel 1's input line; the
// link status box appears and channel 2's window pops up, and every key of
// the line still reaches the station. Its own program: the V24 thread runs
// once per process.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "app/StartUp.h"
#include "core/ChannelTable.h"
#include "e2e_gui/E2eSetup.h"
#include "e2e_gui/RunningQvlk.h"
#include "gui/ControlWindow.h"
#include "gui/EngineOps.h"
#include "gui/GuiDriver.h"
#include "gui/GuiStartup.h"
#include "gui/InfoBox.h"
#include "gui/QuitHost.h"
#include "gui/SessionWindow.h"
#include "simharness/SimProcess.h"
#include "support/Fakes.h"

namespace qv {
namespace {

using test::WaitFor;

bool InfoBoxShown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<gui::InfoBox*>(w) && w->isVisible()) return true;
    return false;
}

// Keys as the keyboard delivers them: to whatever has the focus now.
void TypeToFocus(const QString& text) {
    for (QChar c : text)
        if (QWidget* w = QApplication::focusWidget()) QTest::keyClick(w, c.toLatin1());
}

TEST(QvlkE2e, TypingGoesOnWhileABoxAndANewSessionWindowAppear) {
    sim::SimProcess sim;
    ASSERT_TRUE(sim.Start(
        "air bitrate=9600 txdelay=10\ntnc N0AAA channels=4 termecho=fast\nstation N0BBS mailbox\n"
        "station N0CHT station\n"))
        << sim.Error();
    test::TempDir dir;
    WriteConfig(dir.path(), sim.SocketPath(),
                "S1Show=1\r\nS2Show=0\r\nS2AutoPopup=1\r\nInfSessStatus=1\r\nDlgTimeOut=30\r\n");
    {
        test::RunningQvlk qvlk(dir.path());
        ASSERT_TRUE(qvlk.Start());
        gui::GuiStartupHost& host = qvlk.Host();
        gui::SessionWindow* s1 = host.Session(1);
        gui::SessionWindow* s2 = host.Session(2);
        ASSERT_TRUE(s1 && s2);
        s2->hide();
        s1->show();
        test::TypeIntoNextDialog(QStringLiteral("C N0BBS"));
        QTest::keyClick(s1->Pane(), Qt::Key_Escape);
        ASSERT_TRUE(WaitFor([&] { return gui::ChannelAcceptsInput(1); }, 15000));

        bool boxSeen = false, popupSeen = false;
        QTimer::singleShot(200, [&] {
            QWidget* line = QApplication::activeModalWidget();
            if (!line) return;
            TypeToFocus(QStringLiteral("el"));
            sim.StationConnect("N0CHT", "N0AAA");
            boxSeen = WaitFor(InfoBoxShown, 10000);
            popupSeen = WaitFor([&] { return s2->isVisible(); }, 10000);
            TypeToFocus(QStringLiteral("lo from channel 1"));
            if (QWidget* w = QApplication::focusWidget()) QTest::keyClick(w, Qt::Key_Return);
        });
        // The first key opens the input line; the rest is typed into it above.
        s1->activateWindow();
        QTest::keyClick(s1->Pane(), Qt::Key_H);
        EXPECT_TRUE(boxSeen);
        EXPECT_TRUE(popupSeen);
        EXPECT_TRUE(sim.WaitSent("N0AAA", "hello from channel 1", 5000));
        qvlk.Quit();
    }
}

}  // namespace
}  // namespace qv
