// QVLK in-process on a KISS air: its TNC is a virtual TNC whose frames go
// through the KISS port that `tncAir` names, the mailbox N0BBS a station of a
// second virtual TNC on `mailboxAir`. QVLK connects from the command line,
// reads the mailbox's list and disconnects; the monitor window shows both
// sides' frames. What joins the two KISS ports is the caller's.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/StartUp.h"
#include "core/ChannelTable.h"
#include "display/TextBuffer.h"
#include "e2e_gui/E2eSetup.h"
#include "gui/ControlWindow.h"
#include "gui/EngineOps.h"
#include "gui/GuiDriver.h"
#include "gui/GuiStartup.h"
#include "gui/MonitorWindow.h"
#include "gui/QuitHost.h"
#include "gui/SessionWindow.h"
#include "simharness/SimProcess.h"
#include "support/Fakes.h"

namespace qv::test {

inline void ConnectReadTheMailboxListDisconnect(const std::string& tncAir,
                                                const std::string& mailboxAir) {
    sim::SimProcess mailbox, tnc;
    ASSERT_TRUE(mailbox.Start(mailboxAir + "clock 1997-03-12 14:55:00\nstation N0BBS mailbox\n"))
        << mailbox.Error();
    ASSERT_TRUE(tnc.Start(tncAir + "tnc N0AAA channels=4 termecho=fast\n")) << tnc.Error();
    TempDir dir;
    WriteConfig(dir.path(), tnc.SocketPath());
    // The working folder is also the home folder: nothing of the user's takes part.
    setenv("HOME", dir.path().c_str(), 1);
    const auto oldDir = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    EnsureApp();
    {
        gui::GuiStartupHost host;
        ASSERT_EQ(StartUp(ParseCommandLine({"/N001"}), host), -1);
        ASSERT_TRUE(WaitFor(
            [] { return Channels().flags.InHostmode && Channels().flags.HostmodeReady; }, 15000));
        gui::SessionWindow* s1 = host.Session(1);
        ASSERT_NE(s1, nullptr);
        s1->show();
        gui::MonitorWindow* mon = host.Monitor();
        ASSERT_NE(mon, nullptr);
        mon->show();

        TypeIntoNextDialog(QStringLiteral("C N0BBS"));
        QTest::keyClick(s1->Pane(), Qt::Key_Escape);
        ASSERT_TRUE(WaitFor([] { return Contains(BufferText(1), "Hello N0AAA"); }, 30000))
            << BufferText(1);
        ASSERT_TRUE(WaitFor([] { return gui::ChannelAcceptsInput(1); }, 10000));

        // "l" typed into channel 1: the mailbox's list comes back over the air.
        TypeIntoNextDialog(QString());
        QTest::keyClick(s1->Pane(), Qt::Key_L);
        EXPECT_TRUE(tnc.WaitSent("N0AAA", "l\r", 5000));
        EXPECT_TRUE(
            WaitFor([] { return Contains(BufferText(1), "Welcome to the simulator"); }, 30000))
            << BufferText(1);

        TypeIntoNextDialog(QStringLiteral("D"));
        QTest::keyClick(s1->Pane(), Qt::Key_Escape);
        EXPECT_TRUE(WaitFor(
            [] { return Contains(Channels().slot[1].statusText.str(), "DISCONNECTED"); }, 30000))
            << Channels().slot[1].statusText.str();

        // Both sides' frames, as the modem heard and sent them, in what the monitor window
        // draws; the mailbox in its heard list.
        for (const char* h : {"fm N0AAA to N0BBS ctl SABM+", "fm N0BBS to N0AAA ctl UA-",
                              "fm N0BBS to N0AAA ctl I00^", "fm N0AAA to N0BBS ctl DISC+"})
            EXPECT_TRUE(WaitFor([h] { return Contains(BufferText(0), h); }, 10000))
                << h << "\n"
                << BufferText(0);
        EXPECT_TRUE(WaitFor(
            [&] { return mon->Heard()->Rows().join('\n').contains(QStringLiteral("N0BBS")); },
            5000))
            << mon->Heard()->Rows().join('\n').toStdString();
        const sim::SimReply st = tnc.Command("status");
        EXPECT_NE(st.text.find(" broken 0 unparsed 0"), std::string::npos) << st.text;

        gui::PresetQuitDialog(true, 1);
        EXPECT_TRUE(host.Control()->RequestQuit(false));
        ShutDown(host);
    }
    std::filesystem::current_path(oldDir);
}

}  // namespace qv::test
