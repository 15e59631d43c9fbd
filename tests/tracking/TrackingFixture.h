// A clean engine for tracking tests: fake seams, default settings, a fresh
// channel table, hooks and queue, and the logbook in a directory of its own.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/MessageIds.h"
#include "link/TxQueue.h"
#include "support/Fakes.h"
#include "tracking/Logbook.h"
#include "tracking/StatusChange.h"
#include "tracking/TrackDeps.h"
#include "tracking/TrackingHooks.h"

namespace qv::test {

// A command as the observer saw it. The defaulted comparison lets std::find look for a match in
// all three fields.
struct SentCmd {
    int channel;
    std::string text;
    int answerKind;
    bool operator==(const SentCmd&) const = default;
};

class TrackingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetDefaults(1024, 768);
        CompleteSettings(Cfg());
        ResetChannelTable(5);
        // Has to follow the table reset, which makes the slots anew.
        for (int ch = 0; ch < 5; ++ch) Channels().slot[ch].ownCall = "N0AAA";
        ResetTrackingHooks();
        ResetStatusChangeState();
        ResetTxQueue();
        SetLogbookPath(dir.File("QVLK.LOG"));
        // The text is copied, since a view need not outlive the call. The lambda captures this, so
        // TearDown takes it out before the fixture goes.
        SetTrackCmdObserver([this](int ch, std::string_view text, int kind) {
            sent.push_back({ch, std::string(text), kind});
        });
    }
    void TearDown() override {
        SetTrackCmdObserver({});
        ResetTrackingHooks();
        ResetTxQueue();
    }
    ChannelSlot& Slot(int ch) { return Channels().slot[ch]; }
    std::string Log() { return ReadFile(LogbookPath()); }
    // Day, month, year here, while WallTime begins with the year.
    void SetTime(int d, int mo, int y, int h, int mi, int s) {
        env.clock.Set(WallTime{y, mo, d, h, mi, s, 0});
    }

    FakeEnv env;
    TempDir dir;
    std::vector<SentCmd> sent;
};

// The lines of a logbook text, without line ends.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t nl = text.find('\n', start);
        std::string line =
            text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
        if (nl == std::string::npos) return out;
        start = nl + 1;
    }
}

}  // namespace qv::test
