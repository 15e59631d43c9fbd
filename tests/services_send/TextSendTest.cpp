// Text sends through the pump: line ends, chunk pacing, the conditions that
// hold a send back, GoText framing, the end of a send and group lists.
#include <gtest/gtest.h>

#include "SendFixture.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/TextFormat.h"
#include "services/send/GroupList.h"
#include "services/send/LineEnds.h"
#include "services/send/TextSend.h"

namespace qv::test {
namespace {

TEST(LineEnds, EveryLineEndsInOneCr) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"a\r\nb\r\n", "a\rb\r"}, {"a\nb\n", "a\rb\r"}, {"a\rb\r", "a\rb\r"},
        {"a\r\r\nb", "a\r\rb"},   {"\r\n\r\n", "\r\r"}, {"x\r", "x\r"},
    };
    for (const Case& c : cases) {
        // Fed one byte at a time, as chunk boundaries may cut anywhere.
        LineEnds f;
        std::string out;
        for (char ch : c.in) f.Put(ch, out);
        f.Finish(out);
        EXPECT_EQ(out, c.out) << c.in;
    }
}

class TextSend : public SendTest {};

TEST_F(TextSend, CrLfFileGoesOutWithOneCrPerLineAcrossChunkBoundaries) {
    Cfg().PacLen[1] = 4;  // "abc\r" | "\n..." : the pair is cut by the chunk
    Cfg().SendRate[1] = 1000;
    const std::string path = File("T.TXT", "abc\r\ndef\r\n\r\nlast");
    ASSERT_TRUE(StartTextSend(path, 1, {}));
    EXPECT_EQ(Channels().slot[1].sendMode, kSendText);
    std::vector<Frame> frames = RunToEnd();
    EXPECT_EQ(Data(frames), "abc\rdef\r\rlast");
    for (const Frame& f : frames) {
        if (f.code == 0) {
            EXPECT_LE(f.body.size(), 4u);
        }
    }
    EXPECT_EQ(Channels().slot[1].sendMode, kSendNone);
    EXPECT_GE(Commands(frames, "l"), 1);
}

TEST_F(TextSend, ChunksFollowAtTheRateOfSendRateAndPacLen) {
    Cfg().PacLen[1] = 200;
    Cfg().SendRate[1] = 100;  // 200 * 1000 / 100 / 25 = 80 ticks
    ASSERT_TRUE(StartTextSend(File("R.TXT", std::string(600, 'x')), 1, {}));
    std::vector<int> chunkTicks;
    for (int tick = 1; tick <= 400 && SendRunning(1); ++tick) {
        PaceSend(1);
        if (!Data(Take()).empty()) chunkTicks.push_back(tick);
    }
    // First chunk after the start interval of 10, then every 81 ticks.
    EXPECT_EQ(chunkTicks, (std::vector<int>{11, 92, 173}));
}

TEST_F(TextSend, WaitsWhileTheLinkOrTheQueueOrARingIsFull) {
    Cfg().AscMaxUnSent = 2;
    Cfg().SendRate[1] = 1000;
    ASSERT_TRUE(StartTextSend(File("W.TXT", "hello\r\n"), 1, {}));
    struct Hold {
        const char* what;
        void (*set)(bool);
    } holds[] = {
        {"UnSent at the limit", [](bool on) { Channels().slot[1].link.UnSent = on ? 2 : 1; }},
        {"not in hostmode", [](bool on) { Channels().flags.HostmodeReady = on ? 0 : 1; }},
        {"monitor ring full",
         [](bool on) {
             if (on) {
                 for (int i = 0; i < kRBufSize; ++i) WriteRBuf(0, 'm', 0);
             } else {
                 ResetRBufs();
             }
         }},
    };
    for (const Hold& h : holds) {
        h.set(true);
        for (int i = 0; i < 50; ++i) PaceSend(1);
        EXPECT_TRUE(Take().empty()) << h.what;
        EXPECT_TRUE(SendRunning(1)) << h.what;
        h.set(false);
    }
    EXPECT_EQ(Data(RunToEnd()), "hello\r");
}

TEST_F(TextSend, GoTextFrameAndMacrosWhenAsked) {
    SendOf(1).goTextTitle = "NOTES.TXT";
    TextSendOptions o;
    o.goText = true;
    o.expand = true;
    ASSERT_TRUE(StartTextSend(File("N.TXT", "hi %C\n"), 1, o));
    EXPECT_EQ(Channels().slot[1].sendMode, kSendGoText);
    std::vector<Frame> frames = Take();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front().body, " go_text. NOTES.TXT\r");
    frames = RunToEnd();
    EXPECT_EQ(Data(frames), "hi N0CALL\r\r stop_text.\r");
}

TEST_F(TextSend, EndOfSendReportsAndDisconnectsWhenAsked) {
    Cfg().SendRate[1] = 1000;
    TextSendOptions o;
    o.disconnect = true;
    const std::string path = File("E.TXT", "12345");
    ASSERT_TRUE(StartTextSend(path, 1, o));
    std::vector<Frame> frames = RunToEnd();
    EXPECT_EQ(Commands(frames, "D"), 1);
    std::vector<UiCall> boxes = Timed();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, path);
    EXPECT_NE(boxes[0].text.find("beendet"), std::string::npos);
    EXPECT_NE(boxes[0].text.find(FormatRes(kResFileSendBytes, {5L, 1L})), std::string::npos);
}

TEST_F(TextSend, AbortAndDisconnectEndTheSendAsAborted) {
    Cfg().SendRate[1] = 1;
    for (bool disconnect : {false, true}) {
        env.ui.calls.clear();
        ASSERT_TRUE(StartTextSend(File("A.TXT", std::string(3000, 'a')), 1, {}));
        SendOf(1).sendList = true;
        for (int i = 0; i < 20; ++i) PaceSend(1);  // the first chunk went
        if (disconnect) {
            AbortSendOnDisconnect(1);
        } else {
            StopSendSoon(1);
            PaceSend(1);
            PaceSend(1);
        }
        EXPECT_FALSE(SendRunning(1));
        EXPECT_FALSE(SendOf(1).sendList) << "an abort ends the list";
        std::vector<UiCall> boxes = Timed();
        ASSERT_EQ(boxes.size(), 1u) << disconnect;
        EXPECT_NE(boxes[0].text.find("abgebrochen"), std::string::npos);
        Take();
    }
}

TEST_F(TextSend, QuitAbortFlagsEndEverySendAtTheNextStep) {
    Cfg().SendRate[1] = Cfg().SendRate[2] = 1;
    Channels().slot[2].link.LinkState = 4;
    ASSERT_TRUE(StartTextSend(File("Q1.TXT", std::string(2000, 'q')), 1, {}));
    ASSERT_TRUE(StartTextSend(File("Q2.TXT", std::string(2000, 'q')), 2, {}));
    EXPECT_TRUE(AnySendRunning());
    RequestAllSendsAbort();
    for (int i = 0; i < 20; ++i) PaceSends();
    EXPECT_FALSE(AnySendRunning());
}

TEST_F(TextSend, MissingFileIsRefusedAndNothingIsSent) {
    EXPECT_FALSE(StartTextSend(dir.File("NONE.TXT"), 1, {}));
    EXPECT_FALSE(StartTextSend(dir.path(), 1, {})) << "a directory";
    EXPECT_FALSE(SendRunning(1));
    EXPECT_TRUE(Take().empty());
}

TEST_F(TextSend, AFailedStartLeavesARunningSendAsItWas) {
    // A connect text whose file is missing must not cut off the send that runs.
    Cfg().SendRate[1] = 1000;
    ASSERT_TRUE(StartTextSend(File("RUN.TXT", "one\ntwo\n"), 1, {}));
    EXPECT_FALSE(StartTextSend(dir.File("CONNECT.CTX"), 1, {.quiet = true, .expand = true}));
    EXPECT_EQ(Channels().slot[1].sendMode, kSendText);
    EXPECT_EQ(Data(RunToEnd()), "one\rtwo\r");
}

TEST_F(TextSend, GroupListSkipsMissingFilesAndSendsTheRestQuietly) {
    Cfg().SendRate[1] = 1000;
    const std::string a = File("A.TXT", "first\n");
    const std::string b = File("B.TXT", "second\n");
    ASSERT_TRUE(WriteGroupList(1, {dir.File("GONE.TXT"), a, dir.File("GONE2.TXT"), b}));
    // What the group-send dialog's send choice does.
    SendOf(1).sendList = true;
    const std::string first = NextListFile(1);
    EXPECT_EQ(first, a);
    EXPECT_EQ(ReadGroupList(1), (std::vector<std::string>{dir.File("GONE2.TXT"), b}));
    TextSendOptions quiet;
    quiet.quiet = true;
    ASSERT_TRUE(StartTextSend(first, 1, quiet));
    EXPECT_EQ(Data(RunToEnd()), "first\rsecond\r");
    EXPECT_TRUE(ReadGroupList(1).empty());
    EXPECT_FALSE(SendOf(1).sendList);
    std::vector<UiCall> boxes = Timed();
    ASSERT_EQ(boxes.size(), 1u) << "quiet sends; only the list's end";
    EXPECT_EQ(boxes[0].caption, ResString(kResFileSend));
}

}  // namespace
}  // namespace qv::test
