// A clean engine for remote-command tests: fake seams, default settings, the
// English texts, channel 1 connected to N0CALL-3, and a working directory of
// its own holding a download folder REMOTE and an upload folder UP.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/RBuf.h"
#include "core/ResString.h"
#include "core/StatusMsg.h"
#include "link/TxQueue.h"
#include "services/remote/RemoteExec.h"
#include "services/remote/RemoteFacts.h"
#include "services/remote/RemoteJobs.h"
#include "services/remote/RemoteRing.h"
#include "services/remote/RemoteUpload.h"
#include "services/send/SendState.h"
#include "support/Fakes.h"

namespace qv::test {

class RemoteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetDefaults(1024, 768);
        CompleteSettings(Cfg());
        ResetChannelTable(5);
        ResetTxQueue();
        ResetRBufs();
        ResetSendStates();
        ResetRemoteRing();
        ResetRemoteJobs();
        ResetUploads();
        Channels().flags.HostmodeReady = 1;
        Channels().flags.InHostmode = 1;
        for (int ch = 1; ch < 5; ++ch) Channels().slot[ch].ownCall = "N0AAA-1";
        Channels().slot[1].call = "N0CALL-3";
        Channels().slot[1].link.LinkState = 4;
        const char* src = std::getenv("QV_SOURCE_DIR");
        ASSERT_TRUE(src && LoadResourceCatalogueFile(std::string(src) + "/resources/QV_N001.txt"));
        ASSERT_EQ(getcwd(oldDir, sizeof oldDir), oldDir);
        ASSERT_EQ(chdir(dir.path().c_str()), 0);
        ASSERT_EQ(mkdir("REMOTE", 0700), 0);
        ASSERT_EQ(mkdir("UP", 0700), 0);
        ASSERT_EQ(mkdir("TMP", 0700), 0);
        Cfg().RemReadPath = dir.File("REMOTE");
        Cfg().RemWritePath = dir.File("UP");
        Cfg().TempPath = dir.File("TMP") + "/";
        Cfg().RemReadActive = 1;
        Cfg().RemWriteActive = 1;
        SetStatusMsgObserver([this](std::string_view t, int) { status.emplace_back(t); });
        PublishRemoteFacts();
    }
    void TearDown() override {
        SetStatusMsgObserver({});
        ResetSendStates();
        ResetUploads();
        ResetTxQueue();
        ResetRBufs();
        EXPECT_EQ(chdir(oldDir), 0);
    }

    // Executes the line and returns the data sent on channel 1 since the last call.
    std::string Run(const std::string& line, int channel = 1) {
        PublishRemoteFacts();
        ExecuteRemoteCommand(channel, line);
        return Sent(channel);
    }
    std::string Sent(int channel = 1) {
        TxEntry e;
        while (TakeTxEntry(e)) {
            if (e.kind != QkFrame) continue;
            std::string body(reinterpret_cast<const char*>(e.payload), e.length);
            if (e.code == 1) {
                commands.push_back(body);
            } else {
                data[e.channel] += body;
            }
        }
        std::string out;
        out.swap(data[channel]);
        return out;
    }
    // Runs the main thread's share: queued sends and uploads, after the
    // window has taken the channel's ring.
    void MainThread() {
        char text[kRBufSize];
        int len = 0;
        uint8_t colour = 0;
        for (int ch = 0; ch < SlotCount(); ++ch)
            while (CheckRBuf(ch) > 0) ReadRBuf(ch, text, len, colour);
        RunRemoteJobs();
    }
    bool Logged(const std::string& text) const {
        for (const std::string& s : status)
            if (s == text) return true;
        return false;
    }
    std::string Put(const std::string& rel, const std::string& bytes) {
        WriteFile(dir.File(rel), bytes);
        return dir.File(rel);
    }

    FakeEnv env;
    TempDir dir;
    std::vector<std::string> status;
    std::vector<std::string> commands;
    std::map<int, std::string> data;  // by channel, not yet taken
    char oldDir[4096] = {};
};

}  // namespace qv::test
