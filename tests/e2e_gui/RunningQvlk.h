// QVLK started in this process against a virtual TNC: its working folder
// made current for the object's life, the start-up run to hostmode, and the
// quit that leaves hostmode.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/StartUp.h"
#include "core/ChannelTable.h"
#include "gui/ControlWindow.h"
#include "gui/GuiDriver.h"
#include "gui/GuiStartup.h"
#include "gui/QuitHost.h"

namespace qv::test {

class RunningQvlk {
  public:
    explicit RunningQvlk(const std::string& dir) : oldDir_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
        EnsureApp();
        host_.emplace();
    }
    ~RunningQvlk() {
        if (started_ && !quitAsked_) {
            EXPECT_TRUE(AskQuit());
        }
        if (started_ && !ended_) End();
        host_.reset();
        std::filesystem::current_path(oldDir_);
    }
    RunningQvlk(const RunningQvlk&) = delete;
    RunningQvlk& operator=(const RunningQvlk&) = delete;

    // The start-up with the command line, then hostmode within waitMs.
    ::testing::AssertionResult Start(const std::vector<std::string>& args = {"/N001"},
                                     int waitMs = 15000) {
        const int rc = StartUp(ParseCommandLine(args), *host_);
        if (rc != -1) return ::testing::AssertionFailure() << "StartUp returned " << rc;
        started_ = true;
        if (!WaitFor([] { return Channels().flags.InHostmode && Channels().flags.HostmodeReady; },
                     waitMs))
            return ::testing::AssertionFailure() << "no hostmode within " << waitMs << " ms";
        return ::testing::AssertionSuccess();
    }
    gui::GuiStartupHost& Host() { return *host_; }
    // The quit dialog answered "leave hostmode", then the shutdown.
    void Quit() {
        EXPECT_TRUE(AskQuit());
        End();
    }
    // The quit asked for alone, so a test can watch it wind down before End.
    bool AskQuit() {
        quitAsked_ = true;
        gui::PresetQuitDialog(true, 1);
        return host_->Control()->RequestQuit(false);
    }
    void End() {
        ended_ = true;
        ShutDown(*host_);
    }

  private:
    std::filesystem::path oldDir_;
    std::optional<gui::GuiStartupHost> host_;
    bool started_ = false;
    bool quitAsked_ = false;
    bool ended_ = false;
};

}  // namespace qv::test
