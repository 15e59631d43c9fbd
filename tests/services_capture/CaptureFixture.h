// A clean engine for capture tests: fake seams, default settings, a fresh
// channel table, queue, rings and inspector, and the working directory moved
// into a temporary folder with the three capture folders below it.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/RBuf.h"
#include "core/ResString.h"
#include "link/TxQueue.h"
#include "services/capture/AutoBinReceive.h"
#include "services/capture/CaptureHooks.h"
#include "services/capture/FileSlot.h"
#include "services/capture/LineInspector.h"
#include "support/Fakes.h"
#include "tracking/ChannelLog.h"
#include "tracking/Mailbox.h"
#include "tracking/TrackingHooks.h"

namespace qv::test {

class CaptureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* src = std::getenv("QV_SOURCE_DIR");
        LoadResourceCatalogueFile(std::string(src ? src : "..") + "/resources/QV_N001.txt");
        oldCwd = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        SetDefaults(1024, 768);
        CompleteSettings(Cfg());
        ResetChannelTable(5);
        ResetTxQueue();
        ResetRBufs();
        ResetLineInspector();
        ResetCaptureHooks();
        ResetTrackingHooks();
        for (const char* d : {"7PLUS", "GTX", "AUTOBIN"}) std::filesystem::create_directory(d);
        Settings& c = Cfg();
        c.p7plPath = dir.File("7PLUS");
        c.GtxPath = dir.File("GTX");
        c.AutoBinPath = dir.File("AUTOBIN");
        Channels().slot[1].call = "N0ABC";
    }
    void TearDown() override {
        for (int ch = 1; ch < SlotCount(); ++ch) CloseCapture(ch);
        std::filesystem::current_path(oldCwd);
        ResetTxQueue();
        ResetCaptureHooks();
        ResetTrackingHooks();
    }

    // As the frame receiver does: inspector first, then the AutoBin byte.
    InspectResult Feed(const std::string& bytes, int ch = 1) {
        InspectResult all;
        for (char b : bytes) {
            InspectResult r = InspectByte(ch, static_cast<uint8_t>(b));
            if (Channels().slot[ch].autoBinActive && !r.autoBinStarted)
                WriteAutoBinByte(ch, static_cast<uint8_t>(b));
            all.autoBinStarted |= r.autoBinStarted;
            all.sevenPlusStarted |= r.sevenPlusStarted;
            all.captureEnded |= r.captureEnded;
        }
        return all;
    }
    // The data sent to the station since the last call.
    std::string Sent() {
        std::string out;
        TxEntry e;
        while (TakeTxEntry(e))
            if (e.code == 0) out.append(reinterpret_cast<char*>(e.payload), e.length);
        return out;
    }
    // Everything written into channel 1's ring since the last call.
    std::string Shown(int ch = 1) {
        std::string out;
        char text[1024];
        int length = 0;
        uint8_t colour = 0;
        for (;;) {
            bool more = ReadRBuf(ch, text, length, colour);
            out.append(text, static_cast<size_t>(length));
            if (!more) return out;
        }
    }
    std::string In(const char* folder, const std::string& name) {
        return dir.File(std::string(folder) + "/" + name);
    }
    // Every path below the temporary folder.
    std::set<std::string> Tree() {
        std::set<std::string> out;
        for (auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
            out.insert(e.path().string());
        return out;
    }

    FakeEnv env;
    TempDir dir;
    std::filesystem::path oldCwd;
};

// " go_7+. 001 of 003 TEST.TXT     0012345 0100 (7PLUS v2.2) …": fields at
// their fixed positions.
inline std::string SevenPlusHeaderLine(int part, int count, const std::string& name,
                                       int dataLength = 0x100) {
    char buf[160];
    std::snprintf(buf, sizeof buf, " go_7+. %03d of %03d %-12s 0012345 %04X (7PLUS v2.2) 0815A",
                  part, count, name.c_str(), dataLength);
    return buf;
}

}  // namespace qv::test
