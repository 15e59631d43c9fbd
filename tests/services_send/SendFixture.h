// A clean engine for send tests: fake seams, default settings, hostmode, an
// empty queue and rings, and a working directory of its own (list and phrase
// files live there).
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/RBuf.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "link/TxQueue.h"
#include "services/send/SendHooks.h"
#include "services/send/SendPump.h"
#include "services/send/SendState.h"
#include "support/Fakes.h"

namespace qv::test {

struct Frame {
    int channel;
    int code;  // 0 data, 1 command
    std::string body;
};

class SendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(getcwd(oldDir, sizeof oldDir), oldDir);
        ASSERT_EQ(chdir(dir.path().c_str()), 0);
        SetDefaults(1024, 768);
        CompleteSettings(Cfg());
        ResetChannelTable(5);
        ResetTxQueue();
        ResetRBufs();
        ResetSendStates();
        ResetSendHooks();
        Channels().flags.HostmodeReady = 1;
        Channels().flags.InHostmode = 1;
        for (int ch = 0; ch < 5; ++ch) Channels().slot[ch].ownCall = "N0AAA-1";
        Channels().slot[1].call = "N0CALL";
        Channels().slot[1].link.LinkState = 4;
        Cfg().InfFilSend = 1;
        // The English texts, so that a check of a resource text sees one.
        const char* src = std::getenv("QV_SOURCE_DIR");
        ASSERT_TRUE(src && LoadResourceCatalogueFile(std::string(src) + "/resources/QV_N001.txt"));
        ASSERT_NE(std::string(ResString(kResFileSend)), "");
    }
    void TearDown() override {
        ResetSendStates();
        ResetTxQueue();
        ResetRBufs();
        EXPECT_EQ(chdir(oldDir), 0);
    }

    // Every frame queued since the last call, oldest first.
    std::vector<Frame> Take() {
        std::vector<Frame> out;
        TxEntry e;
        while (TakeTxEntry(e))
            if (e.kind == QkFrame)
                out.push_back({e.channel, e.code,
                               std::string(reinterpret_cast<const char*>(e.payload), e.length)});
        return out;
    }
    // The data bytes of channel 1 among the frames.
    static std::string Data(const std::vector<Frame>& frames, int channel = 1) {
        std::string s;
        for (const Frame& f : frames)
            if (f.channel == channel && f.code == 0) s += f.body;
        return s;
    }
    static int Commands(const std::vector<Frame>& frames, const std::string& text) {
        int n = 0;
        for (const Frame& f : frames) n += f.code == 1 && f.body == text;
        return n;
    }
    // Ticks of the pump until the channel's send ended (bounded).
    std::vector<Frame> RunToEnd(int channel = 1, int maxTicks = 100000) {
        std::vector<Frame> all;
        for (int i = 0; i < maxTicks && SendRunning(channel); ++i) {
            PaceSend(channel);
            for (Frame& f : Take()) all.push_back(f);
            shown += Window(channel);
        }
        return all;
    }
    // The text written into the channel's window (drains the ring).
    static std::string Window(int channel = 1) {
        std::string s;
        char text[kRBufSize];
        int len = 0;
        uint8_t colour = 0;
        while (CheckRBuf(channel) > 0) {
            ReadRBuf(channel, text, len, colour);
            s.append(text, static_cast<size_t>(len));
        }
        return s;
    }
    std::vector<UiCall> Timed() {
        std::vector<UiCall> out;
        for (const UiCall& c : env.ui.calls)
            if (c.kind == "timed") out.push_back(c);
        return out;
    }
    std::string File(const std::string& name, const std::string& bytes) {
        WriteFile(dir.File(name), bytes);
        return dir.File(name);
    }

    FakeEnv env;
    TempDir dir;
    std::string shown;  // window text drained by RunToEnd
    char oldDir[4096] = {};
};

}  // namespace qv::test
