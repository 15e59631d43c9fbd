// QVLK against the virtual TNC, driven as a user would: start-up into
// hostmode, a connect from the command line of channel 1, the mailbox's
// text in the received colour, typed text reaching the mailbox, the
// disconnect in the status line and the logbook, the monitor with its
// heard list, and the quit sequence leaving hostmode.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "app/StartUp.h"
#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "display/HeardList.h"
#include "display/TextBuffer.h"
#include "e2e_gui/E2eSetup.h"
#include "e2e_gui/RunningQvlk.h"
#include "gui/ControlWindow.h"
#include "gui/EngineOps.h"
#include "gui/GuiDriver.h"
#include "gui/GuiStartup.h"
#include "gui/MonitorWindow.h"
#include "gui/QuitHost.h"
#include "gui/SessionWindow.h"
#include "simharness/SimProcess.h"
#include "support/Fakes.h"

namespace qv {
namespace {

using test::WaitFor;

TEST(QvlkE2e, ConnectChatMonitorAndQuitLeavingHostmode) {
    sim::SimProcess sim;
    ASSERT_TRUE(sim.Start(
        "air bitrate=9600 txdelay=10\ntnc N0AAA channels=4 termecho=fast\nstation N0BBS mailbox\n"
        "station N0XYZ station\n"))
        << sim.Error();
    test::TempDir dir;
    WriteConfig(dir.path(), sim.SocketPath());
    {
        test::RunningQvlk qvlk(dir.path());
        ASSERT_TRUE(qvlk.Start());
        gui::GuiStartupHost& host = qvlk.Host();
        gui::ControlWindow* control = host.Control();
        gui::SessionWindow* s1 = host.Session(1);
        ASSERT_NE(s1, nullptr);
        s1->show();
        s1->resize(640, 360);

        // Esc opens the command line of channel 1; "C N0BBS" connects.
        test::TypeIntoNextDialog(QStringLiteral("C N0BBS"));
        QTest::keyClick(s1->Pane(), Qt::Key_Escape);
        EXPECT_TRUE(sim.WaitSent("N0AAA", "C N0BBS", 5000));
        int colour = -1;
        ASSERT_TRUE(
            WaitFor([&] { return Contains(BufferText(1), "welcome to the N0BBS mailbox"); }, 15000))
            << BufferText(1);
        BufferText(1, "welcome to the N0BBS", &colour);
        EXPECT_EQ(colour, kColRx);
        EXPECT_TRUE(
            WaitFor([&] { return control->ButtonLabel(1) == QStringLiteral("N0BBS"); }, 10000))
            << control->ButtonLabel(1).toStdString();
        // The link state arrives with the next "l" reply; input waits for it.
        ASSERT_TRUE(WaitFor(
            [&] { return control->ButtonConnected(1) && gui::ChannelAcceptsInput(1); }, 10000));
        test::Screenshot(control, "control");
        test::Screenshot(s1, "session");

        // A typed character opens the input line; Return sends (TxIEnterExit).
        test::TypeIntoNextDialog(QStringLiteral("elp"));
        QTest::keyClick(s1->Pane(), Qt::Key_H);
        EXPECT_TRUE(sim.WaitSent("N0AAA", "help\r", 5000));
        EXPECT_TRUE(WaitFor([] { return Contains(BufferText(1), "help"); }, 5000));

        // The input line as it stands, for the screenshot.
        {
            QTimer::singleShot(300, [] {
                if (QWidget* m = QApplication::activeModalWidget()) {
                    QTest::keyClicks(m->focusWidget(), QStringLiteral("Thanks, 73"));
                    test::WaitFor([] { return false; }, 200);
                    test::Screenshot(m, "inputline");
                    QTest::keyClick(m->focusWidget(), Qt::Key_Escape);
                }
            });
            QTest::keyClick(s1->Pane(), Qt::Key_T);
        }

        // Disconnect: the status line and the logbook follow.
        test::TypeIntoNextDialog(QStringLiteral("D"));
        QTest::keyClick(s1->Pane(), Qt::Key_Escape);
        EXPECT_TRUE(WaitFor(
            [&] { return Contains(Channels().slot[1].statusText.str(), "DISCONNECTED"); }, 15000))
            << Channels().slot[1].statusText.str();
        EXPECT_TRUE(WaitFor(
            [&] {
                return s1->StatusItems().contains(QStringLiteral("disconnected"),
                                                  Qt::CaseInsensitive);
            },
            5000))
            << s1->StatusItems().toStdString();
        EXPECT_TRUE(WaitFor([&] { return Contains(test::ReadFile("QVLK.LOG"), "N0BBS"); }, 10000))
            << test::ReadFile("QVLK.LOG");
        EXPECT_TRUE(WaitFor([&] { return !control->ButtonConnected(1); }, 5000));

        // Monitor: overheard frames in the text pane and counted in the heard list.
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(sim.InjectUi("N0XYZ", "CQ", "test " + std::to_string(i)).ok);
        EXPECT_TRUE(WaitFor([] { return Contains(BufferText(0), "fm N0XYZ to CQ"); }, 10000))
            << BufferText(0);
        EXPECT_TRUE(WaitFor(
            [] {
                for (int i = 0; i < kMheardEntries; ++i)
                    if (Contains(Mheard().Entry(i).header.str(), "N0XYZ to CQ") &&
                        Mheard().Entry(i).frames >= 3)
                        return true;
                return false;
            },
            10000));
        gui::MonitorWindow* mon = host.Monitor();
        mon->show();
        mon->resize(640, 420);
        mon->ApplySplit(60);
        EXPECT_TRUE(WaitFor(
            [&] { return mon->Heard()->Rows().join('\n').contains(QStringLiteral("N0XYZ to CQ")); },
            3000));
        WaitFor([] { return false; }, 300);
        test::Screenshot(mon, "monitor");

        // Quit, leaving hostmode: the exit file, then JHOST 0.
        EXPECT_TRUE(qvlk.AskQuit());
        EXPECT_TRUE(sim.WaitSent("N0AAA", "M N", 5000));
        EXPECT_TRUE(sim.WaitSent("N0AAA", "JHOST 0", 5000));
        EXPECT_FALSE(Channels().flags.KeepRunning);
        EXPECT_TRUE(std::filesystem::exists("QVLK.INI"));
        qvlk.End();
    }
}

}  // namespace
}  // namespace qv
