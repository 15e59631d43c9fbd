// The sending half of AutoBin: the header, the answers, the bytes.
#include <gtest/gtest.h>

#include "SendFixture.h"
#include "link/TransferDisplay.h"
#include "services/autobin/AutoBinHeader.h"
#include "services/send/BinarySend.h"
#include "services/send/SendChoice.h"

namespace qv::test {
namespace {

// Takes a binary send on channel 1 through its stages. SendAfterDialog announces the file and
// leaves the channel in kSendBinaryWait, OnBinarySendAnswer feeds in the other station's reply,
// and PaceSend or RunToEnd then moves the send on. Announce already takes the header off the
// queue, so later checks see only what follows it.
class BinarySend : public SendTest {
  protected:
    void SetUp() override {
        SendTest::SetUp();
        Cfg().SendRate[1] = 1000;
        Cfg().PacLen[1] = 100;
        // Steps of 7 modulo 256 (0, 7, ... 252, 3, ...) run through all 256 byte values, so CR, LF
        // and zero are in the data and a translation of any of them would show.
        for (int i = 0; i < 1000; ++i) bytes += static_cast<char>(i * 7 % 256);
        path = File("data.bin", bytes);
    }
    // The announcement as the send dialog starts it.
    void Announce() {
        SendChoiceOf(1) = {path, kTypeBinary, ""};
        ASSERT_TRUE(SendAfterDialog(1));
        ASSERT_EQ(Channels().slot[1].sendMode, kSendBinaryWait);
        announced = Data(Take());
    }
    std::string bytes, path, announced;
};

TEST_F(BinarySend, HeaderThenTheBytesUnchangedAfterOk) {
    Cfg().AutoBinSendCR = 1;
    Announce();
    std::string header;
    ASSERT_TRUE(BuildAutoBinHeader(path, true, header));
    // AutoBinSendCR puts one CR in front of the header.
    EXPECT_EQ(announced, "\r" + header);
    EXPECT_NE(header.find("?#DATA.BIN\r"), std::string::npos) << header;
    // Waiting: nothing more goes out.
    for (int i = 0; i < 50; ++i) PaceSend(1);
    EXPECT_TRUE(Data(Take()).empty());
    EXPECT_FALSE(OnBinarySendAnswer(1, "hello")) << "not an answer";
    EXPECT_TRUE(OnBinarySendAnswer(1, "#OK#/home/x/DATA.BIN"));
    const std::string sent = Data(RunToEnd());
    EXPECT_EQ(sent, bytes);
    // The whole bar of 71 characters, drawn piece by piece.
    size_t bar = 0;
    for (char c : shown) bar += c == kBarChar;
    EXPECT_EQ(bar, 71u);
}

TEST_F(BinarySend, NoAndAbortEndTheWaitWithoutAByte) {
    for (const char* answer : {"#NO#.file creation error.", "#ABORT#"}) {
        Announce();
        ASSERT_TRUE(OnBinarySendAnswer(1, answer));
        std::vector<Frame> frames = RunToEnd();
        EXPECT_FALSE(SendRunning(1)) << answer;
        const std::string data = Data(frames);
        EXPECT_EQ(data.find(bytes.substr(0, 20)), std::string::npos) << answer;
        // An #ABORT# from the station is answered with an #ABORT# of our own, while #NO# ends the
        // wait without a reply.
        if (std::string(answer) == "#ABORT#")
            EXPECT_EQ(data, "\r#ABORT#\r");
        else
            EXPECT_EQ(data, "");
    }
}

TEST_F(BinarySend, AbortWhileRunningSendsAbortAndStops) {
    // A tenth of the usual rate keeps the 1000 bytes from being finished before the abort comes.
    Cfg().SendRate[1] = 100;
    Announce();
    OnBinarySendAnswer(1, "#OK#");
    // The Take that finds the first data also discards it, so the comparison at the end sees only
    // what was sent after the abort.
    for (int i = 0; i < 40 && Data(Take()).empty(); ++i) PaceSend(1);
    EXPECT_EQ(Channels().slot[1].sendMode, kSendBinary);
    EXPECT_TRUE(OnBinarySendAnswer(1, "#ABORT#"));
    std::vector<Frame> frames = RunToEnd();
    EXPECT_EQ(Data(frames), "\r#ABORT#\r");
}

TEST_F(BinarySend, UserAbortWhileWaitingTellsTheStation) {
    Announce();
    RequestSendAbort(1);
    EXPECT_EQ(Data(RunToEnd()), "\r#ABORT#\r");
    // The abort ended the wait, so a late #OK# is no longer taken as an answer and cannot start
    // the file.
    EXPECT_FALSE(OnBinarySendAnswer(1, "#OK#")) << "no send waits any more";
}

TEST_F(BinarySend, UnreadableFileAnnouncesNothing) {
    SendChoiceOf(1) = {dir.File("gone.bin"), kTypeBinary, ""};
    EXPECT_FALSE(SendAfterDialog(1));
    EXPECT_FALSE(SendRunning(1));
    EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace qv::test
