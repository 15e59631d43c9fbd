// The monitor pipe server: greeting and records, busy and one-reader rules,
// a reader that stops reading, and sockets that must not be touched.
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "PipeTestKit.h"
#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/StatusMsg.h"
#include "link/pipes/MonPipe.h"
#include "link/pipes/PipeServer.h"
#include "platform/MonitorRecord.h"
#include "platform/SocketFile.h"

namespace qv::test {
namespace {

class MonPipeTest : public PipeTest {
  protected:
    void SetUp() override {
        PipeTest::SetUp();
        path = dir.File("MON");
        Cfg().MonPipeName = path;
    }

    // Starts a server and connects a reader; the greeting is read and checked.
    void Connect(PipeReader& reader) {
        ASSERT_TRUE(StartMonPipeServer());
        ASSERT_TRUE(WaitFor([&] { return reader.Connect(path) == 0; }));
        ASSERT_TRUE(WaitFor([] { return Channels().flags.MonPipeConnected.load() != 0; }));
        auto greeting = reader.Read();
        ASSERT_TRUE(greeting);
        EXPECT_EQ(*greeting, "*** Quorvalink/2 Monitorpipe\r\n");
        EXPECT_EQ(greeting->size(), 30u);
        ASSERT_TRUE(WaitFor([] { return !MonPipeBusy(); }));
    }

    std::string path;
};

struct RecordCase {
    int format;
    int code;
    std::string body;
    std::string expected;  // empty: nothing is sent
};

TEST_F(MonPipeTest, FramesArriveAsRecordsOfTheConfiguredFormat) {
    const std::string header21 = "fm N0ABC to N0BBS ctl";  // 21 characters
    ASSERT_EQ(header21.size(), 21u);
    const std::string info256(256, 'x');
    const RecordCase cases[] = {
        {2, 4, header21 + '\0', std::string("\x04\x16", 2) + header21 + '\0'},
        {2, 5, header21 + '\0', std::string("\x05\x16", 2) + header21 + '\0'},
        {2, 6, info256, std::string("\x06\x00", 2) + info256},
        {2, 7, "\r", std::string("\x07\x01\r", 3)},
        {1, 6, info256, info256},
        {0, 4, header21 + '\0', header21 + '\0'},
        {2, 0, "x", ""},
        {2, 8, "x", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("format " + std::to_string(c.format) + " code " + std::to_string(c.code));
        Cfg().MonPipeFormat = static_cast<uint16_t>(c.format);
        PipeReader reader;
        Connect(reader);
        PipeWrite(c.code, reinterpret_cast<const uint8_t*>(c.body.data()),
                  static_cast<int>(c.body.size()));
        auto got = reader.Read(c.expected.empty() ? 50 : 3000);
        if (c.expected.empty()) {
            EXPECT_FALSE(got);
        } else {
            ASSERT_TRUE(got);
            EXPECT_EQ(*got, c.expected);
            EXPECT_EQ(got->size(), c.expected.size());
        }
        CloseMonPipe();
        EXPECT_FALSE(Channels().flags.MonPipeConnected);
    }
}

TEST_F(MonPipeTest, ServerReportsItsStepsAndIsNeverDoubled) {
    ASSERT_TRUE(StartMonPipeServer());
    EXPECT_TRUE(MonPipeBusy());
    EXPECT_FALSE(StartMonPipeServer());  // one waits already
    // The socket waits for its reader with the owner's rights only.
    ASSERT_TRUE(WaitFor([&] {
        struct stat st {};
        return lstat(path.c_str(), &st) == 0;
    }));
    struct stat st {};
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    PipeReader reader;
    ASSERT_EQ(reader.Connect(path), 0);
    ASSERT_TRUE(WaitFor([] { return !MonPipeBusy(); }));
    EXPECT_TRUE(MonPipeConnected());
    EXPECT_FALSE(StartMonPipeServer());  // one reader at a time

    // A second reader finds no socket: it waits for the next server.
    PipeReader second;
    EXPECT_EQ(second.Connect(path), ENOENT);

    const auto s = Statuses();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0], std::make_pair(std::string("MON NPipeCon wait"), 0));
    EXPECT_EQ(s[1], std::make_pair(std::string("MonPipe connected"), 0));
    EXPECT_EQ(s[2], std::make_pair(std::string("MON NPipeCon exit"), 0));
}

TEST_F(MonPipeTest, TheGreetingComesBeforeFramesThatArriveDuringTheConnect) {
    // V24Thread writes frames all the time; the connect must not let one slip
    // in before the greeting. A slow status log widens the moment.
    SetStatusMsgObserver([](std::string_view text, int) {
        if (text == "MonPipe connected") std::this_thread::sleep_for(std::chrono::milliseconds(50));
    });
    std::atomic<bool> run{true};
    std::thread v24([&] {
        const uint8_t body[] = {'x', 0};
        while (run) PipeWrite(4, body, 2);
    });
    ASSERT_TRUE(StartMonPipeServer());
    PipeReader reader;
    EXPECT_TRUE(WaitFor([&] { return reader.Connect(path) == 0; }));
    auto first = reader.Read();
    run = false;
    v24.join();
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, kMonGreeting);
}

TEST_F(MonPipeTest, AReaderThatDoesNotReadIsClosedAfterTheRetries) {
    Cfg().MonPipeRetry = 4;
    Cfg().MonPipeRetryWait = 25;
    PipeReader reader;
    Connect(reader);
    const std::string frame(256, 'z');
    const auto* body = reinterpret_cast<const uint8_t*>(frame.data());
    int64_t lastCallMs = 0;
    int written = 0;
    while (Channels().flags.MonPipeConnected && written < 1000000) {
        int64_t before = env.clock.MonotonicMs();
        PipeWrite(6, body, 256);
        lastCallMs = env.clock.MonotonicMs() - before;
        ++written;
    }
    ASSERT_FALSE(Channels().flags.MonPipeConnected);
    EXPECT_GT(written, 1);
    // Four attempts, with the wait between them: the bound on V24Thread.
    EXPECT_EQ(lastCallMs, 3 * 25);
    EXPECT_TRUE(HasStatus("PipeWrite error"));

    // What was written before still arrives, then the end.
    auto first = reader.Read();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size(), 258u);
    int rest = 1;
    while (reader.Read(200)) ++rest;
    EXPECT_EQ(rest, written - 1);

    // The pipe is free again: a new server waits for the next reader.
    PipeReader next;
    Connect(next);
    PipeWrite(6, body, 1);
    auto got = next.Read();
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, std::string("\x06\x01z", 3));
}

TEST_F(MonPipeTest, BlockModeWaitsForRoomOnlyWithinTheBound) {
    Cfg().MonPipeBlockMode = 1;
    Cfg().MonPipeRetry = 3;
    Cfg().MonPipeRetryWait = 10;
    PipeReader reader;
    Connect(reader);
    const std::string frame(256, 'b');
    int written = 0;
    while (Channels().flags.MonPipeConnected && written < 1000000) {
        PipeWrite(6, reinterpret_cast<const uint8_t*>(frame.data()), 256);
        ++written;
    }
    EXPECT_FALSE(Channels().flags.MonPipeConnected);
    EXPECT_TRUE(HasStatus("PipeWrite error"));
}

TEST_F(MonPipeTest, AReaderThatHungUpIsLetGoWithoutAWrite) {
    PipeReader reader;
    Connect(reader);
    reader.Close();
    EXPECT_TRUE(WaitFor([] { return !MonPipeConnected(); }));
    EXPECT_TRUE(HasStatus("MonPipe reader gone"));
    // A write to a reader that has gone fails at once, without the retries.
    PipeReader again;
    Connect(again);
    again.Close();
    Cfg().MonPipeRetry = 50;
    Cfg().MonPipeRetryWait = 100;
    int64_t before = env.clock.MonotonicMs();
    const uint8_t body[] = {'x'};
    PipeWrite(6, body, 1);
    EXPECT_FALSE(Channels().flags.MonPipeConnected);
    EXPECT_EQ(env.clock.MonotonicMs(), before);
}

TEST_F(MonPipeTest, SocketsAndFilesOfOthersAreLeftAlone) {
    // A file that is not a socket: the server gives up and the file stays.
    WriteFile(path, "keep me");
    ASSERT_TRUE(StartMonPipeServer());
    ASSERT_TRUE(WaitFor([] { return !MonPipeBusy(); }));
    EXPECT_EQ(ReadFile(path), "keep me");
    const auto s = Statuses();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[1].first, "MON NPipeCon exit");
    EXPECT_EQ(s[1].second, EEXIST);
    unlink(path.c_str());

    // A name that cannot be a local socket.
    Cfg().MonPipeName = "tcp:localhost:4711";
    ASSERT_TRUE(StartMonPipeServer());
    ASSERT_TRUE(WaitFor([] { return !MonPipeBusy(); }));
    EXPECT_EQ(Statuses().back().second, EINVAL);

    // A directory that others may write into.
    const std::string open = dir.File("open");
    ASSERT_EQ(mkdir(open.c_str(), 0700), 0);
    ASSERT_EQ(chmod(open.c_str(), 0777), 0);
    Cfg().MonPipeName = open + "/MON";
    ASSERT_TRUE(StartMonPipeServer());
    ASSERT_TRUE(WaitFor([] { return !MonPipeBusy(); }));
    EXPECT_EQ(Statuses().back().second, EACCES);
}

TEST_F(MonPipeTest, ASocketThatCannotBeMadeIsSaidOnceAndTriedLessAndLessOften) {
    const std::string open = dir.File("open");
    ASSERT_EQ(mkdir(open.c_str(), 0700), 0);
    ASSERT_EQ(chmod(open.c_str(), 0777), 0);
    Cfg().MonPipeName = open + "/MON";
    ASSERT_TRUE(StartMonPipeServer());
    ASSERT_TRUE(WaitFor([] { return !MonPipeBusy(); }));
    const size_t said = Statuses().size();
    // The main timer asks again every period: started only after each wait,
    // and the same failure is not said again. Waits: 1 s, 2 s, 4 s ...
    int starts = 0;
    for (int tick = 0; tick < 2000; ++tick) {  // 20 s in 10 ms steps
        if (StartMonPipeServer()) {
            ++starts;
            ASSERT_TRUE(WaitFor([] { return !MonPipeBusy(); }));
        }
        env.clock.Advance(10);
    }
    EXPECT_EQ(starts, 4);  // after 1, 3, 7 and 15 s
    EXPECT_EQ(Statuses().size(), said);
    // Mended: the next start after the wait serves again.
    ASSERT_EQ(chmod(open.c_str(), 0700), 0);
    env.clock.Advance(kMaxBackoffMs);
    ASSERT_TRUE(StartMonPipeServer());
    auto waits = [this] {
        int n = 0;
        for (const auto& st : Statuses()) n += st.first == "MON NPipeCon wait";
        return n;
    };
    EXPECT_TRUE(WaitFor([&] { return waits() == 2; }));
    StopPipeServers();
}

TEST_F(MonPipeTest, AStaleSocketIsReplacedALiveOneIsNot) {
    LeaveStaleSocket(path, SOCK_SEQPACKET);  // its server has gone
    PipeReader reader;
    Connect(reader);
    CloseMonPipe();

    // A second program that waits for its reader at the same name: we give up
    // and leave its socket as it was, with no connect of ours in its queue.
    SocketFile other;
    ASSERT_EQ(OpenSocketFile(path, other), 0);
    ASSERT_TRUE(StartMonPipeServer());
    ASSERT_TRUE(WaitFor([] { return !MonPipeBusy(); }));
    EXPECT_EQ(Statuses().back(), std::make_pair(std::string("MON NPipeCon exit"), EADDRINUSE));
    pollfd queued{other.fd, POLLIN, 0};
    EXPECT_EQ(poll(&queued, 1, 0), 0);
    EXPECT_EQ(access(path.c_str(), F_OK), 0);
    CloseSocketFile(other);

    // A mapped name gets its directory, made for the owner only.
    ASSERT_EQ(setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1), 0);
    Cfg().MonPipeName = "\\PIPE\\MON";
    path = dir.File("qvlk/MON");
    PipeReader mapped;
    Connect(mapped);
    struct stat st {};
    ASSERT_EQ(stat(dir.File("qvlk").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    unsetenv("XDG_RUNTIME_DIR");
}

TEST_F(MonPipeTest, StopEndsAWaitingServerAndRemovesItsSocket) {
    ASSERT_TRUE(StartMonPipeServer());
    ASSERT_TRUE(WaitFor([&] { return access(path.c_str(), F_OK) == 0; }));
    StopPipeServers();
    EXPECT_FALSE(MonPipeBusy());
    EXPECT_NE(access(path.c_str(), F_OK), 0);
}

}  // namespace
}  // namespace qv::test
