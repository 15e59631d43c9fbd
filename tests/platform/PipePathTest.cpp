/*
 * Checks how OS/2 style pipe names become socket paths below the runtime directory, and how "tcp:"
 * names split into host and port.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/PipePath.h"

namespace qv {
namespace {

TEST(PipePath, Mapping) {
    setenv("XDG_RUNTIME_DIR", "/run/user/1000", 1);
    struct Case {
        const char* in;
        const char* out;
    };
    for (auto c :
         {Case{"\\PIPE\\TFKISS", "/run/user/1000/qvlk/TFKISS"},
          Case{"\\pipe\\MON", "/run/user/1000/qvlk/MON"},
          Case{"\\PIPE\\A\\B", "/run/user/1000/qvlk/A/B"}, Case{"/tmp/tnc.sock", "/tmp/tnc.sock"},
          Case{"tcp:localhost:8001", "tcp:localhost:8001"}})
        EXPECT_EQ(MapPipeName(c.in), c.out) << c.in;
    // Without the variable the folder lies in /tmp; rfind from position 0 matches at the very
    // start or not at all.
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(PipeDirectory().rfind("/tmp/qvlk-", 0), 0u);
}

TEST(PipePath, TcpNames) {
    std::string host;
    int port = 0;
    EXPECT_TRUE(SplitTcpName("tcp:127.0.0.1:8001", host, port));
    EXPECT_EQ(host, "127.0.0.1");
    EXPECT_EQ(port, 8001);
    // Both parts must be there, and the port must be a plain number up to 65535, so 99999 and 8x
    // fail.
    for (const char* bad :
         {"tcp:", "tcp:host", "tcp::80", "tcp:host:", "tcp:host:99999", "tcp:host:8x", "unix:/x"})
        EXPECT_FALSE(SplitTcpName(bad, host, port)) << bad;
}

}  // namespace
}  // namespace qv
