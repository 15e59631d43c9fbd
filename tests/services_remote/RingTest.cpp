// The remote command ring: 49 lines fit, a full ring drops at once, a
// channel's entries are emptied at its disconnect, and RemoteThread executes
// only lines of a channel whose link is up.
#include <gtest/gtest.h>

#include <chrono>

#include "RemoteFixture.h"
#include "services/remote/RemoteThread.h"

namespace qv::test {
namespace {

// Fills the ring with WriteRemoteBuf and drains it directly through TakeRemoteLine, one line at a
// time through RunOneRemoteLine, or through the started thread. What an executed line sends is
// read back with Sent, which empties the transmit queue and hands over the data of one channel.
// The fixture brings up the link of channel 1 only.
class RemoteRing : public RemoteTest {};

TEST_F(RemoteRing, FortyNineFitTheFiftiethIsDroppedAtOnce) {
    // Sound is on, so the empty beep list below cannot be put down to a setting.
    Cfg().SoundEnabled = 1;
    for (int i = 0; i < kRemoteRingSize - 1; ++i)
        ASSERT_EQ(WriteRemoteBuf(1, "//E " + std::to_string(i)), 1) << i;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(WriteRemoteBuf(1, "//E dropped"), 0);
    // No waits and no beeps on the writer's thread.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
    EXPECT_TRUE(env.sound.beeps.empty());
    EXPECT_TRUE(Logged("WriteRemoteBuf FULL !"));
    int channel = 0;
    std::string line;
    ASSERT_TRUE(TakeRemoteLine(channel, line));
    EXPECT_EQ(line, "//E 0");
    EXPECT_EQ(WriteRemoteBuf(2, "//E again"), 1);  // room again
    // One line was taken and one added, so the ring is full again.
    EXPECT_EQ(RemoteLinesWaiting(), kRemoteRingSize - 1);
}

TEST_F(RemoteRing, ClearEmptiesOnlyTheChannelsEntriesAndLongLinesAreCut) {
    WriteRemoteBuf(1, "//E one");
    WriteRemoteBuf(2, "//E two");
    WriteRemoteBuf(1, "//E " + std::string(300, 'x'));
    ClrRemoteBuf(1);
    std::vector<std::pair<int, std::string>> got;
    int channel = 0;
    std::string line;
    while (TakeRemoteLine(channel, line)) got.emplace_back(channel, line);
    // ClrRemoteBuf blanks the text but keeps the places: three entries still come out in order,
    // and those of channel 1 are empty.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], std::make_pair(1, std::string()));
    EXPECT_EQ(got[1], std::make_pair(2, std::string("//E two")));
    EXPECT_EQ(got[2].second, "");
    WriteRemoteBuf(3, std::string(300, 'y'));
    ASSERT_TRUE(TakeRemoteLine(channel, line));
    EXPECT_EQ(line.size(), kRemoteLineMax);
}

TEST_F(RemoteRing, LinesOfAChannelWithoutLinkAreDroppedSilently) {
    Channels().slot[2].link.LinkState = 1;  // link setup
    // Publish again after changing a link state, so that the executor works with the new one.
    PublishRemoteFacts();
    WriteRemoteBuf(2, "//E nothing");
    WriteRemoteBuf(1, "//E hello");
    // True means that a line was consumed, even one dropped for lack of a link; false comes once
    // the ring is empty.
    EXPECT_TRUE(RunOneRemoteLine());
    EXPECT_TRUE(RunOneRemoteLine());
    EXPECT_FALSE(RunOneRemoteLine());
    EXPECT_EQ(Sent(2), "");
    EXPECT_EQ(Sent(1), "hello\r");
}

TEST_F(RemoteRing, TheThreadExecutesAndEnds) {
    ASSERT_TRUE(StartRemoteThread());
    WriteRemoteBuf(1, "//E threaded");
    std::string got;
    // Polls for at least 2 s (200 times 10 ms). Sent removes what it returns, so the loop must
    // stop at the first text or it would be overwritten.
    for (int i = 0; i < 200 && got.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        got = Sent(1);
    }
    EXPECT_TRUE(StopRemoteThread(2000));
    EXPECT_EQ(got, "threaded\r");
    EXPECT_FALSE(RemoteThreadRunning());
    EXPECT_TRUE(Logged("RemoteThread exit"));
}

}  // namespace
}  // namespace qv::test
