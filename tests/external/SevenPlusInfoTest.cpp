#include <gtest/gtest.h>

#include <thread>

#include "ExternalKit.h"
#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/RBuf.h"
#include "link/LinkEvents.h"
#include "link/TxQueue.h"
#include "services/capture/CaptureHooks.h"
#include "services/capture/FileSlot.h"
#include "services/capture/LineInspector.h"
#include "services/external/Launcher.h"
#include "services/external/SevenPlusInfo.h"
#include "services/external/SevenPlusWatch.h"

namespace qv::test {
namespace {

using Words = std::vector<std::string>;

// A part with its 7PLUS header line: part i of n of NAME, size given.
std::string Part(int i, int n, const std::string& name, int declaredSize) {
    char line[128];
    // " go_7+. 001 of 003 NAME.EXT     0012345 2BC7 ..." with the size
    // estimate hex at position 40: size = hex / 64 * 71 + 142.
    const int hex = (declaredSize - 142) / 71 * 64;
    std::snprintf(line, sizeof line, " go_7+. %03d of %03d %-12s 0012345 %04X (7PLUS v2.1) xx\r\n",
                  i, n, name.c_str(), hex);
    return line;
}

class SevenPlusInfoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetDefaults(1024, 768);
        ResetChannelTable(5);
        ResetPrograms();
        InstallChildEndNotice();
        ResetSevenPlusWatch();
        Cfg().p7plPath = dir.path();
    }
    void TearDown() override { ResetPrograms(); }
    // Writes a part whose header declares exactly the size the file gets.
    void WritePart(int i, int n, bool complete) {
        const int size = 142 + 71 * 4;
        std::string text = Part(i, n, "PIC.JPG", size);
        text.resize(static_cast<size_t>(complete ? size : size - 10), 'x');
        WriteFile(dir.File(SevenPlusPartName("PIC", i, n)), text);
    }
    FakeEnv env;
    FakePrograms fakes;
    TempDir dir;
};

TEST_F(SevenPlusInfoTest, PartsArePresentCompleteOrMissing) {
    EXPECT_EQ(SevenPlusPartName("PIC", 1, 1), "PIC.7PL");
    EXPECT_EQ(SevenPlusPartName("PIC", 11, 12), "PIC.P0B");
    WritePart(1, 3, true);
    WritePart(2, 3, false);
    SevenPlusSet set = ReadSevenPlusSet(dir.path(), "PIC", 3);
    ASSERT_EQ(set.parts.size(), 3u);
    EXPECT_EQ(set.parts[0].state, PartState::Complete);
    EXPECT_EQ(set.parts[1].state, PartState::Incomplete);
    EXPECT_EQ(set.parts[2].state, PartState::Missing);
    // Present parts show their date and time ("dd.mm.yy", "hh:mm:ss"), missing ones none.
    EXPECT_EQ(set.parts[0].date.size(), 8u);
    EXPECT_EQ(set.parts[0].time.size(), 8u);
    EXPECT_TRUE(set.parts[2].date.empty());
    EXPECT_EQ(set.headerFile, "PIC.JPG");
    EXPECT_FALSE(set.AllPresent());
    EXPECT_TRUE(SevenPlusIsPicture(set));
    EXPECT_EQ(ReadSevenPlusSet(dir.path(), "PIC", 9999).partCount, kMaxSevenPlusParts);

    std::string d, base;
    int count = 0;
    ASSERT_TRUE(SevenPlusSetOfFile(dir.File("PIC.P02"), d, base, count));
    EXPECT_EQ(d, dir.path());
    EXPECT_EQ(base, "PIC");
    EXPECT_EQ(count, 3);
    WriteFile(dir.File("plain.txt"), "no header\r\n");
    EXPECT_FALSE(SevenPlusSetOfFile(dir.File("plain.txt"), d, base, count));
}

TEST_F(SevenPlusInfoTest, ACompleteSetStartsTheDecoderInItsFolder) {
    for (int i = 1; i <= 2; ++i) WritePart(i, 2, true);
    Cfg().p7plDecoder = fakes.Add("7plus");
    Cfg().p7plDecParam = "-k $";
    const SevenPlusSet set = ReadSevenPlusSet(dir.path(), "PIC", 2);
    ASSERT_TRUE(set.AllPresent());
    const int handle = StartSevenPlusDecoder(set);
    ASSERT_NE(handle, 0);
    EXPECT_EQ(Programs().sevenPlusInfo, handle);
    ASSERT_TRUE(AwaitProgramEnd(env.bus, handle));
    EXPECT_EQ(Programs().sevenPlusInfo, 0);
    EXPECT_EQ(fakes.Run("7plus"), (Words{dir.path(), "-k", dir.File("PIC")}));

    Cfg().p7plPicRexx = fakes.Add("7pview");
    Cfg().p7plPicViewer = "xdg-open";
    Cfg().p7plPicParam = "--fullscreen now";
    const int pic = StartSevenPlusPicture(set);
    ASSERT_TRUE(AwaitProgramEnd(env.bus, pic));
    EXPECT_EQ(fakes.Args("7pview"),
              (Words{dir.File("PIC"), "PIC", "PIC.JPG", "xdg-open", "--fullscreen now"}));
}

// Start and end come as event texts; the bytes are the channel's live count
// while it runs and the count at its end afterwards.
TEST_F(SevenPlusInfoTest, TheCapturesFiguresAndItsReceivingPart) {
    OnSevenPlusStart(2, "2 3 1000 PIC");
    EXPECT_EQ(Cfg().p7plLastName[2], "PIC");
    EXPECT_EQ(Cfg().p7plLastAnz[2], 3);
    EXPECT_EQ(Cfg().p7plLastSess, 2);
    struct Step {
        int64_t advanceMs;
        int32_t captured;
        const char* end;  // the end event's text, or null
        Words figures;    // elapsed, part, bytes, speed
    };
    const Step steps[] = {
        {0, 0, nullptr, {"00:00", "2 / 3", "0 / 1000 (0%)", "---"}},
        {999, 40, nullptr, {"00:00", "2 / 3", "40 / 1000 (4%)", "---"}},
        {64001, 500, nullptr, {"01:05", "2 / 3", "500 / 1000 (50%)", "7 cps"}},
        {5000, 520, "520", {"01:10", "2 / 3", "520 / 1000 (52%)", "7 cps"}},
        // Ended: the figures stand, whatever the slot counts next.
        {100000, 0, nullptr, {"01:10", "2 / 3", "520 / 1000 (52%)", "7 cps"}},
    };
    for (const Step& st : steps) {
        env.clock.Advance(st.advanceMs);
        Channels().slot[2].capturedBytes = st.captured;
        if (st.end) OnSevenPlusEnd(2, st.end);
        const auto f = SevenPlusFiguresOf(2, env.clock.MonotonicMs());
        ASSERT_TRUE(f);
        EXPECT_EQ((Words{f->elapsed, f->part, f->bytes, f->speed}), st.figures);
    }
    EXPECT_EQ(SevenPlusReceivingPart(2, dir.path(), "PIC", 3), 0);  // ended

    OnSevenPlusStart(2, "3 3 1000 PIC");
    EXPECT_EQ(SevenPlusReceivingPart(2, dir.path(), "PIC", 3), 3);
    EXPECT_EQ(SevenPlusReceivingPart(2, dir.path(), "PIC", 4), 0);
    EXPECT_EQ(SevenPlusReceivingPart(2, dir.path(), "PAC", 3), 0);
    EXPECT_EQ(SevenPlusReceivingPart(2, "/elsewhere", "PIC", 3), 0);
    // The part being written is there but not yet complete: no decoding.
    for (int i = 1; i <= 3; ++i) WritePart(i, 3, true);
    const SevenPlusSet set = ReadSevenPlusSet(dir.path(), "PIC", 3, {3, 77});
    EXPECT_EQ(set.parts[2].state, PartState::Receiving);
    EXPECT_EQ(set.parts[2].size, 77);
    EXPECT_FALSE(set.AllPresent());

    // Broken texts change nothing; an end without a start is ignored.
    for (const char* bad : {"", "x", "2 3 1000", "2 3 x PIC", "2 3 1000PIC"})
        OnSevenPlusStart(1, bad);
    OnSevenPlusEnd(3, "5");
    EXPECT_FALSE(SevenPlusFiguresOf(1, 0));
    EXPECT_FALSE(SevenPlusFiguresOf(3, 0));
}

// The capture runs on its own thread, as on V24Thread, while this thread
// applies the events and reads the figures as the window does: the thread
// sanitizer stage sees every shared datum cross safely.
TEST_F(SevenPlusInfoTest, ACaptureOnAnotherThreadReachesTheFiguresSafely) {
    Settings& c = Cfg();
    c.p7plActive = 1;
    ResetTxQueue();
    ResetRBufs();
    ResetLineInspector();
    ResetCaptureHooks();
    ResetLinkEvents();
    std::string part = Part(1, 1, "PIC.JPG", 142 + 71 * 4);
    part.pop_back();  // the station's CR alone
    part.back() = '\r';
    for (int i = 0; i < 200; ++i) part += "7+data line " + std::to_string(i) + "\r";
    part += " stop_7+. (PIC.JPG)\r";
    std::atomic<bool> done{false};
    std::thread link([&] {
        for (char b : part) InspectByte(1, static_cast<uint8_t>(b));
        done = true;
    });
    int32_t seen = 0;
    auto apply = [] {
        for (const LinkEvent& e : TakeLinkEvents()) {
            if (e.kind == LinkEventKind::SevenPlusStart) OnSevenPlusStart(e.channel, e.text);
            if (e.kind == LinkEventKind::SevenPlusEnd) OnSevenPlusEnd(e.channel, e.text);
        }
    };
    while (!done) {
        apply();
        if (SevenPlusFiguresOf(1, env.clock.MonotonicMs()))
            seen = std::max(seen, SevenPlusBytes(1));
        SevenPlusReceivingPart(1, dir.path(), "PIC", 1);
    }
    link.join();
    apply();
    const SevenPlusWatch& w = SevenPlusWatchOf(1);
    EXPECT_TRUE(w.seen);
    EXPECT_FALSE(w.running);
    EXPECT_EQ(w.base, "PIC");
    EXPECT_GT(SevenPlusBytes(1), 200 * 14);
    EXPECT_EQ(SevenPlusBytes(1), static_cast<int32_t>(ReadFile(dir.File("PIC.7PL")).size()));
    EXPECT_LE(seen, SevenPlusBytes(1));
    ResetTxQueue();
    ResetCaptureHooks();
}

}  // namespace
}  // namespace qv::test
