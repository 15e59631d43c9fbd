#include <fcntl.h>
#include <gtest/gtest.h>

#include <csignal>

#include "platform/StopSignals.h"

namespace qv {
namespace {

// The process survives each signal; the first stays pending, each is read
// from the pipe once, and the pipe does not reach the programs QVLK starts.
TEST(StopSignals, EachSignalIsNotedOnceAndTheFirstStaysPending) {
    ASSERT_TRUE(InstallStopSignals());
    ASSERT_TRUE(InstallStopSignals());
    EXPECT_EQ(TakeStopSignal(), 0);
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) ASSERT_EQ(raise(sig), 0);
    EXPECT_EQ(PendingStopSignal(), SIGTERM);
    EXPECT_EQ(TakeStopSignal(), SIGTERM);
    EXPECT_EQ(TakeStopSignal(), SIGINT);
    EXPECT_EQ(TakeStopSignal(), SIGHUP);
    EXPECT_EQ(TakeStopSignal(), 0);
    EXPECT_EQ(PendingStopSignal(), SIGTERM);
    EXPECT_TRUE(fcntl(StopSignalFd(), F_GETFD) & FD_CLOEXEC);
}

}  // namespace
}  // namespace qv
