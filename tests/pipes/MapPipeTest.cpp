// The map pipe: its commands, a viewer that went away, a socket that cannot
// be made.
#include <cerrno>
#include <string>

#include "PipeTestKit.h"
#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "link/pipes/MapPipe.h"

namespace qv::test {
namespace {

class MapPipeTest : public PipeTest {
  protected:
    void SetUp() override {
        PipeTest::SetUp();
        path = dir.File("QV2MAP");
        Cfg().MapPipeName = path;
    }
    // The connect is retried because the socket is made on the server's own thread. Waiting until
    // the server is no longer busy puts its exit message into the status list before a test counts
    // the entries.
    void Connect(PipeReader& reader) {
        ASSERT_TRUE(StartMapPipeServer());
        ASSERT_TRUE(WaitFor([&] { return reader.Connect(path) == 0; }));
        ASSERT_TRUE(WaitFor([] { return Channels().flags.MapPipeConnected.load() != 0; }));
        ASSERT_TRUE(WaitFor([] { return !MapPipeBusy(); }));
    }
    std::string path;
};

// The S command carries the right edge and y, four digits each: 100 + 400 = 500 and 50 give
// 05000050. For the second window -300 + 100 = -200 is raised to 0000 and 12345 is capped at 9999.
// No placement gives a bare S.
TEST_F(MapPipeTest, CommandsArriveOneMessageEachWithoutGreeting) {
    PipeReader reader;
    Connect(reader);
    WindowPlacement w;
    w.x = 100;
    w.cx = 400;
    w.y = 50;
    WindowPlacement off;
    off.x = -300;
    off.cx = 100;  // right edge left of the screen
    off.y = 12345;
    EXPECT_TRUE(MapShowAt(&w));
    EXPECT_TRUE(MapShowAt(nullptr));
    EXPECT_TRUE(MapShowStation("JO62QM"));
    EXPECT_TRUE(MapPipeWrite(kMapHide));
    EXPECT_TRUE(MapShowAt(&off));
    EXPECT_TRUE(MapPipeWrite(kMapQuit));
    for (const char* expected : {"S 05000050", "S", "L JO62QM", "H", "S 00009999", "Q"}) {
        auto got = reader.Read();
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, expected);
    }
    const auto s = Statuses();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].first, "MAP NPipeCon wait");
    EXPECT_EQ(s[1].first, "MAP Pipe connected");
    EXPECT_EQ(s[2].first, "MAP NPipeCon exit");
}

TEST_F(MapPipeTest, NothingIsSentWithoutAViewerAndAFailedWriteClosesThePipe) {
    EXPECT_FALSE(MapShowStation("JO62QM"));
    EXPECT_TRUE(Statuses().empty());

    PipeReader reader;
    Connect(reader);
    reader.Close();
    // The failed write itself has to clear the connected flag; otherwise no new server could take
    // the next viewer.
    EXPECT_FALSE(MapPipeWrite(kMapQuit));
    EXPECT_FALSE(Channels().flags.MapPipeConnected);
    EXPECT_EQ(Statuses().back(), std::make_pair(std::string("MapPipeWrite error"), EPIPE));

    PipeReader next;  // the auto-create of the main timer can start again
    Connect(next);
}

TEST_F(MapPipeTest, ASocketThatCannotBeMadeIsReported) {
    Cfg().MapPipeName = dir.File("missing-file-as-dir/QV2MAP");
    // A plain file stands where the path needs a directory, so the socket cannot be created. The
    // exit message must then carry a non-zero error code.
    WriteFile(dir.File("missing-file-as-dir"), "x");
    ASSERT_TRUE(StartMapPipeServer());
    ASSERT_TRUE(WaitFor([] { return !MapPipeBusy(); }));
    const auto s = Statuses();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[1].first, "MAP PipeCreate failed.");
    EXPECT_EQ(s[2].first, "MAP NPipeCon exit");
    EXPECT_NE(s[2].second, 0);
    EXPECT_FALSE(Channels().flags.MapPipeConnected);
}

}  // namespace
}  // namespace qv::test
