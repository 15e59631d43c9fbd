// The main thread as the program runs it, for tests that run V24Thread (or
// play the TNC) for real. Each Tick() runs one tick of the program's main
// timer (RunMainTimerTick), hands the posted messages to what stands in for
// the windows (the TNC status dialog takes its steps, commands are kept),
// empties every channel's ring as the windows do, and steps the clock by
// 25 ms (a FakeClock advances, the system clock sleeps).
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "link/TncStatusDialog.h"
#include "support/Fakes.h"

namespace qv::test {

class MainLoop {
  public:
    explicit MainLoop(RecordingBus& bus);
    // Fresh main timer and polling cycle, nothing seen yet. The pipes stay the
    // test's own: the timer's refresh would start their servers in the user's
    // runtime folder. Call it again after loading settings.
    void Reset();

    void Tick();
    void RunTicks(int ticks);
    // Ticks until done() holds or ms of the engine's clock have passed.
    bool RunUntil(const std::function<bool()>& done, int ms = 15000);
    // A TNC status dialog is on screen and takes the sync steps until it
    // asks to close.
    void ShowStatusDialog();

    // Ends V24Thread as the shutdown does (after what was queued, a running
    // TNC procedure cancelled) and closes the TNC; false when the thread did
    // not end within ms.
    bool StopTnc(int ms = 10000);

    // Text the windows read from a channel's ring with this colour.
    bool Shown(int channel, int colour, const std::string& part) const;

    std::unique_ptr<TncStatusDialog> dialog;
    // Messages posted to the windows, every one the loop took.
    size_t Count(uint32_t msg) const;

    std::vector<PostedMessage> posted;
    std::vector<int> steps;                                         // WM_SYNC_STEP in order
    std::vector<int> commands;                                      // WM_COMMAND ids in order
    std::map<int, std::vector<std::pair<int, std::string>>> shown;  // by channel: colour, text

  private:
    RecordingBus& bus_;
    int ticks_ = 0;
};

}  // namespace qv::test
