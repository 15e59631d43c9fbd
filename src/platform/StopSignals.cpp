#include "platform/StopSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace qv {

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

int gPipe[2] = {-1, -1};
volatile std::sig_atomic_t gFirst = 0;

void OnStopSignal(int sig) {
    if (gFirst == 0) gFirst = sig;
    const int saved = errno;
    const char c = static_cast<char>(sig);
    (void)!write(gPipe[1], &c, 1);
    errno = saved;
}

}  // namespace

bool InstallStopSignals() {
    if (gPipe[0] >= 0) return true;
    // Close-on-exec: the programs QVLK starts must not hold the pipe.
    if (pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        gPipe[0] = gPipe[1] = -1;
        return false;
    }
    struct sigaction sa = {};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : kStopSignals) sigaction(sig, &sa, nullptr);
    return true;
}

int StopSignalFd() {
    return gPipe[0];
}

int PendingStopSignal() {
    return gFirst;
}

int TakeStopSignal() {
    char c = 0;
    if (gPipe[0] < 0 || read(gPipe[0], &c, 1) != 1) return 0;
    return static_cast<unsigned char>(c);
}

}  // namespace qv
