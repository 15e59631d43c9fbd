// Writes that a stalled or vanished reader cannot hold up.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "platform/BoundedWrite.h"

namespace qv {
namespace {

// Two connected non-blocking stream sockets. A test that closes an end itself sets it to -1, and
// the destructor then skips it.
struct Pair {
    int fd[2] = {-1, -1};
    Pair() { EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, fd), 0); }
    ~Pair() {
        for (int f : fd)
            if (f >= 0) close(f);
    }
};

TEST(BoundedWrite, AReaderThatStopsReadingGetsWhatFitsAndNoMore) {
    Pair p;
    // 8 MiB is more than the socket buffers take, so with nobody reading the write must end part
    // way.
    const std::string big(8 << 20, 'x');
    const WriteResult r = WriteBounded(p.fd[0], big.data(), big.size(), {1, 3});
    EXPECT_EQ(r.end, WriteEnd::Stalled);
    EXPECT_GT(r.written, 0u);
    EXPECT_LT(r.written, big.size());
}

TEST(BoundedWrite, AReaderThatKeepsReadingGetsEverything) {
    Pair p;
    const std::string big(4 << 20, 'y');
    size_t got = 0;
    std::thread reader([&] {
        // Clears O_NONBLOCK on this end; otherwise read would return -1 whenever the buffer is
        // empty and the loop would end too early.
        fcntl(p.fd[1], F_SETFL, 0);  // blocking
        char buf[65536];
        // The size is tested before each read: the writing end stays open, so one more read after
        // the last byte would block and join would never return.
        for (ssize_t n; got < big.size() && (n = read(p.fd[1], buf, sizeof buf)) > 0;) got += n;
    });
    const WriteResult r = WriteBounded(p.fd[0], big.data(), big.size(), {50, 2});
    // The thread writes got without a lock, so it may be looked at only after the join.
    reader.join();
    EXPECT_EQ(r.end, WriteEnd::Done);
    EXPECT_EQ(r.written, big.size());
    EXPECT_EQ(got, big.size());
}

TEST(BoundedWrite, AClosedPeerIsGoneWithoutASignalAndAPipeIsWrittenToo) {
    Pair p;
    close(p.fd[1]);
    p.fd[1] = -1;
    const WriteResult gone = WriteBounded(p.fd[0], "abc", 3, {1, 1});
    EXPECT_EQ(gone.end, WriteEnd::Gone);  // and no SIGPIPE ended the test
    EXPECT_EQ(gone.written, 0u);

    // send() fails on a pipe with ENOTSOCK, so a pipe needs a path of its own through the writer.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const WriteResult r = WriteBounded(fds[1], "abc", 3, {1, 1});
    EXPECT_EQ(r.end, WriteEnd::Done);
    char buf[4] = {};
    EXPECT_EQ(read(fds[0], buf, 3), 3);
    EXPECT_STREQ(buf, "abc");
    close(fds[0]);
    close(fds[1]);
}

}  // namespace
}  // namespace qv
