// Frames from the TNC reach the monitor pipe through the frame receiver: only
// channel 0, only non-empty bodies, texts with their 0 byte, binary bodies too.
#include <memory>
#include <string>
#include <vector>

#include "PipeTestKit.h"
#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "link/FrameReceiver.h"
#include "link/TncPort.h"
#include "link/pipes/MonPipe.h"
#include "platform/transport/MemoryTransport.h"

namespace qv::test {
namespace {

// The test plays the TNC: it keeps one end of an in-memory transport pair as peer, while OpenTnc
// gets the other end from the factory. Bytes put into peer are what ReceiveFrame then finds to
// read.
class ThroughLinkTest : public PipeTest {
  protected:
    void SetUp() override {
        PipeTest::SetUp();
        Cfg().SerPortNr = 0;
        Cfg().MonPipeName = dir.File("MON");
        ResetReceiver();
        MemoryPair pair = MakeMemoryPair();
        peer = std::move(pair.peer);
        // The factory is stored as a copyable function, but a unique_ptr cannot be copied, so a
        // shared_ptr holds it. The end can be handed out once; a second call of the factory
        // returns null.
        auto link = std::make_shared<std::unique_ptr<MemoryEnd>>(std::move(pair.link));
        SetTransportFactory([link](bool, const std::string&) -> std::unique_ptr<ITransport> {
            return std::move(*link);
        });
        ASSERT_TRUE(OpenTnc());
    }
    void TearDown() override {
        CloseTnc();
        SetTransportFactory({});
        PipeTest::TearDown();
    }
    void Feed(const std::string& bytes) { peer->Put({bytes.begin(), bytes.end()}); }

    std::unique_ptr<MemoryEnd> peer;
};

TEST_F(ThroughLinkTest, MonitorFramesArriveAsFormatTwoRecords) {
    ASSERT_TRUE(StartMonPipeServer());
    PipeReader reader;
    ASSERT_TRUE(WaitFor([&] { return reader.Connect(dir.File("MON")) == 0; }));
    ASSERT_TRUE(reader.Read());  // greeting
    // Frames are fed after the program itself counts the reader as connected; the greeting alone
    // does not show that this flag is set.
    ASSERT_TRUE(WaitFor([] { return Channels().flags.MonPipeConnected.load() != 0; }));

    const std::string header = "fm N0ABC to N0BBS ctl";  // 21 characters
    // Binary (hidden in the monitor window) but piped whole.
    std::string info(256, 'i');
    // Sets every third byte from 0 to 207 to 7, so 70 of the 256 bytes are control characters.
    for (int i = 0; i < 70; ++i) info[i * 3] = 7;
    Feed(std::string("\x00\x05", 2) + header + '\0');
    // The length byte is the body's size less one: 0xFF stands for 256 bytes here, 0x02 for the 3
    // bytes of "abc" below.
    Feed(std::string("\x00\x06\xFF", 3) + info);
    Feed(std::string("\x01\x07\x02", 3) + "abc");      // a link channel's data
    Feed(std::string("\x00\x00", 2));                  // nothing
    Feed(std::string("\x00\x01", 2) + "IUSC" + '\0');  // a channel-0 answer
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(ReceiveFrame());

    auto first = reader.Read();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size(), 24u);
    // The second byte of a record is the body's length with its 0 byte: 21 + 1 = 22 = 0x16. With
    // the two leading bytes that makes 24.
    EXPECT_EQ(*first, std::string("\x05\x16", 2) + header + '\0');
    auto second = reader.Read();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->size(), 258u);
    // The length is kept modulo 256, so a body of 256 bytes shows 0 here although all of it
    // follows.
    EXPECT_EQ(second->substr(0, 2), std::string("\x06\x00", 2));
    EXPECT_EQ(second->substr(2), info);
    auto third = reader.Read();
    ASSERT_TRUE(third);
    EXPECT_EQ(*third, std::string("\x01\x05IUSC\0", 7));
    // Five frames gave three records; the channel 1 data and the empty frame must leave nothing in
    // the pipe.
    EXPECT_FALSE(reader.Read(50));
}

}  // namespace
}  // namespace qv::test
