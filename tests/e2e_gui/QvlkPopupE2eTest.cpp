// An incoming call on a hidden channel window: the window pops up with the
// station's text (AutoPopup) and closes itself after the disconnect
// (AutoClose). Its own program: the V24 thread runs once per process.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/StartUp.h"
#include "core/ChannelTable.h"
#include "e2e_gui/E2eSetup.h"
#include "e2e_gui/RunningQvlk.h"
#include "gui/ControlWindow.h"
#include "gui/GuiDriver.h"
#include "gui/GuiStartup.h"
#include "gui/QuitHost.h"
#include "gui/SessionWindow.h"
#include "simharness/SimProcess.h"
#include "support/Fakes.h"

namespace qv {
namespace {

using test::WaitFor;

TEST(QvlkE2e, IncomingCallPopsUpAndClosesAfterTheDisconnect) {
    sim::SimProcess sim;
    ASSERT_TRUE(sim.Start(
        "air bitrate=9600 txdelay=10\ntnc N0AAA channels=4 termecho=fast\nstation N0XYZ station\n"))
        << sim.Error();
    test::TempDir dir;
    // Channel 1 hidden, with AutoPopup and AutoClose after 40 ticks.
    WriteConfig(dir.path(), sim.SocketPath(),
                "S1Show=0\r\nS1AutoPopup=1\r\nS1AutoClose=1\r\nSessAutoClDel=40\r\n");
    {
        test::RunningQvlk qvlk(dir.path());
        ASSERT_TRUE(qvlk.Start());
        gui::GuiStartupHost& host = qvlk.Host();
        gui::SessionWindow* s1 = host.Session(1);
        ASSERT_NE(s1, nullptr);
        s1->hide();
        ASSERT_TRUE(sim.StationConnect("N0XYZ", "N0AAA").ok);
        ASSERT_TRUE(WaitFor(
            [] { return Contains(Channels().slot[1].statusText.str(), "CONNECTED"); }, 10000));
        // The station may still be finishing its side of the link.
        sim::SimReply r;
        ASSERT_TRUE(
            WaitFor([&] { return (r = sim.StationSend("N0XYZ", "Hello from N0XYZ")).ok; }, 5000))
            << r.text;
        EXPECT_TRUE(WaitFor(
            [&] { return s1->isVisible() && Contains(BufferText(1), "Hello from N0XYZ"); }, 10000))
            << BufferText(1);
        ASSERT_TRUE(sim.StationDisconnect("N0XYZ").ok);
        EXPECT_TRUE(WaitFor([&] { return !s1->isVisible(); }, 10000));
        EXPECT_TRUE(Contains(BufferText(1), "DISCONNECTED"));
        qvlk.Quit();
    }
}

}  // namespace
}  // namespace qv
