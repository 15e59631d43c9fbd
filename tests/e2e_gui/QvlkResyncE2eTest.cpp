// QVLK's start against a TNC that works through terminal-mode input as slowly
// as TheFirmware (a byte per 100 ms): the hostmode probe sent after the start
// sequence reads the echo, so hostmode is reached only through the
// resynchronisation with single 01 bytes. Its own program: the V24 thread
// runs once per process.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "app/StartUp.h"
#include "core/ChannelTable.h"
#include "e2e_gui/E2eSetup.h"
#include "e2e_gui/RunningQvlk.h"
#include "gui/ControlWindow.h"
#include "gui/GuiDriver.h"
#include "gui/GuiStartup.h"
#include "gui/QuitHost.h"
#include "simharness/SimProcess.h"
#include "support/Fakes.h"

namespace qv {
namespace {

using test::WaitFor;

// The real TNC was in hostmode after 2.26 s; the bound leaves room for a loaded machine.
constexpr int kHostmodeBoundMs = 10000;

TEST(QvlkE2e, StartOnASlowlyEchoingTncReachesHostmodeThroughTheResync) {
    sim::SimProcess sim;
    ASSERT_TRUE(
        sim.Start("air bitrate=9600 txdelay=10\ntnc N0AAA channels=4 termecho=real\n"
                  "station N0XYZ station\n"))
        << sim.Error();
    test::TempDir dir;
    WriteConfig(dir.path(), sim.SocketPath());
    {
        test::RunningQvlk qvlk(dir.path());
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(qvlk.Start({"/N001"}, kHostmodeBoundMs));
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
        RecordProperty("hostmode_ms", static_cast<int>(ms));
        std::printf("hostmode reached after %lld ms\n", static_cast<long long>(ms));

        // The start sequence sent again while the TNC was already in hostmode left a frame open;
        // single 01 bytes completed it: the resync ran.
        auto frames = sim.Transcript("N0AAA");
        bool resynced = std::any_of(frames.begin(), frames.end(), [](const sim::SentFrame& f) {
            return f.hostmode && f.body.find("\x01\x01\x01\x01") != std::string::npos;
        });
        std::string seen;
        for (const auto& f : frames)
            seen += std::to_string(f.ms) + (f.hostmode ? " H " : " T ") +
                    std::to_string(f.channel) + " " + sim::SimProcess::Quote(f.body) + "\n";
        EXPECT_TRUE(resynced) << seen;

        // And hostmode works after it: the start file went out, an incoming call is reported.
        EXPECT_TRUE(sim.WaitSent("N0AAA", "M IUSC", 5000)) << seen;
        ASSERT_TRUE(sim.StationConnect("N0XYZ", "N0AAA").ok);
        EXPECT_TRUE(WaitFor(
            [] { return Contains(Channels().slot[1].statusText.str(), "CONNECTED"); }, 10000));

        EXPECT_TRUE(qvlk.AskQuit());
        EXPECT_TRUE(sim.WaitSent("N0AAA", "JHOST 0", 5000));
        qvlk.End();
    }
}

}  // namespace
}  // namespace qv
