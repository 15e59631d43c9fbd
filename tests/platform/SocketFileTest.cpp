// The local socket listener as the virtual TNC uses it (stream, non-blocking):
// the safeguards of the pipe servers hold for it too.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/PipePath.h"
#include "platform/SocketFile.h"
#include "platform/transport/SocketTransport.h"
#include "support/Fakes.h"

namespace qv {
namespace {

const ListenOptions kStream{SocketKind::Stream, 8, true};

// Returns a connected blocking socket that the caller must close, or -1. The socket type has to
// match the listener's, since a Unix socket refuses a connect of another type.
int ConnectTo(const std::string& path) {
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
    int rc = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    if (rc != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

TEST(SocketFile, AStreamListenerIsOursAloneAndTakesOverOnlyAStaleFile) {
    test::TempDir dir;
    const std::string path = dir.File("TNC");
    // A plain bind fails with EADDRINUSE on any existing path, so the dead socket has to be
    // recognized and removed first.
    test::LeaveStaleSocket(path, SOCK_STREAM);  // a simulator that died
    SocketFile first;
    ASSERT_EQ(OpenSocketFile(path, first, kStream), 0);
    struct stat st {};
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(fcntl(first.fd, F_GETFL) & O_NONBLOCK);
    const int client = ConnectTo(path);
    // This succeeds before any accept, because the kernel queues the connection at the listening
    // socket.
    EXPECT_GE(client, 0);

    // A second simulator on the same name gives up and leaves the first alone.
    SocketFile second;
    EXPECT_EQ(OpenSocketFile(path, second, kStream), EADDRINUSE);
    EXPECT_EQ(second.fd, -1);
    // The listener is non-blocking, so accept would return -1 at once if the queue were empty; the
    // second open must not have cost the waiting client its place.
    EXPECT_GE(accept(first.fd, nullptr, nullptr), 0);  // the client, not a probe
    close(client);

    // Closing removes only the file that we bound.
    ASSERT_EQ(unlink(path.c_str()), 0);
    // The path is the same but the file is another one, so closing must go by the file's identity
    // and not by its name.
    test::WriteFile(path, "another's");
    CloseSocketFile(first);
    EXPECT_EQ(test::ReadFile(path), "another's");
    // A regular file is no stale socket: it is reported with EEXIST and not replaced.
    EXPECT_EQ(OpenSocketFile(path, first, kStream), EEXIST);
}

TEST(SocketFile, ADirectoryOthersMayChangeIsRefused) {
    test::TempDir dir;
    const std::string open = dir.File("open");
    ASSERT_EQ(mkdir(open.c_str(), 0700), 0);
    // The umask can take bits away from the mode given to mkdir but not from chmod, hence the
    // separate call.
    ASSERT_EQ(chmod(open.c_str(), 0777), 0);
    SocketFile s;
    EXPECT_EQ(OpenSocketFile(open + "/TNC", s, kStream), EACCES);
    // In a sticky directory other users cannot remove or rename our socket file, so being writable
    // by all is accepted there.
    ASSERT_EQ(chmod(open.c_str(), 01777), 0);  // sticky, as /tmp
    EXPECT_EQ(OpenSocketFile(open + "/TNC", s, kStream), 0);
    CloseSocketFile(s);
    EXPECT_NE(access((open + "/TNC").c_str(), F_OK), 0);
}

// Each case puts the folder into one state, then tries the listening side and the connecting side
// on it. Both must agree: accepted with 0, or refused.
TEST(SocketFile, TheFolderOfMappedSocketsMustBeOursAlone) {
    test::TempDir dir;
    setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
    const std::string folder = PipeDirectory();
    struct Case {
        const char* name;
        std::function<void()> plant;
        int expected;
    };
    const Case cases[] = {
        {"none: made 0700", [] {}, 0},
        {"ours, 0755: narrowed", [&] { mkdir(folder.c_str(), 0755); }, 0},
        {"ours, writable by all",
         [&] {
             mkdir(folder.c_str(), 0700);
             chmod(folder.c_str(), 0777);
         },
         EACCES},
        {"another user's",
         [&] {
             mkdir(folder.c_str(), 0700);
             if (chown(folder.c_str(), 65534, 65534) != 0) std::abort();
         },
         EACCES},
        {"a link to a folder of ours",
         [&] {
             mkdir(dir.File("real").c_str(), 0700);
             symlink(dir.File("real").c_str(), folder.c_str());
         },
         ELOOP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "another user's" && geteuid() != 0) continue;  // needs chown
        // Clears what the case before left, the socket in it included. A symbolic link is removed
        // itself, not the folder it points to.
        std::filesystem::remove_all(folder);
        c.plant();
        SocketFile s;
        EXPECT_EQ(OpenSocketFile(MapPipeName("\\PIPE\\TNC"), s, kStream), c.expected);
        // The connecting side refuses the folder too, even with someone
        // listening in it.
        int planted = -1;
        // With a live listener in the refused folder, a failed connect can be put down to the
        // folder and not to a missing server. The bind also shows that the refused open left no
        // file at that path.
        if (c.expected != 0) {
            planted = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un addr{};
            addr.sun_family = AF_UNIX;
            std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s/TNC", folder.c_str());
            ASSERT_EQ(bind(planted, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
            ASSERT_EQ(listen(planted, 4), 0);
        }
        EXPECT_EQ(SocketTransport::Connect("\\PIPE\\TNC") != nullptr, c.expected == 0);
        if (planted >= 0) close(planted);
        if (c.expected == 0) {
            struct stat st {};
            ASSERT_EQ(lstat(folder.c_str(), &st), 0);
            // The missing folder and the one with 0755 both have to end as 0700.
            EXPECT_EQ(st.st_mode & 0777, 0700u);
        }
        CloseSocketFile(s);
    }
    std::filesystem::remove_all(folder);
    unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
}  // namespace qv
