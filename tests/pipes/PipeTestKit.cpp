/*
 * Gives the pipe tests a client and a fixture. The client connects to a server's local socket and
 * reads one message at a time. The fixture resets settings, channels and hooks, and collects
 * status messages through an observer; a mutex guards the list because server threads report while
 * the test reads.
 */
#include "PipeTestKit.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/StatusMsg.h"
#include "link/LinkHooks.h"
#include "link/pipes/MonPipe.h"

namespace qv::test {

PipeReader::~PipeReader() {
    Close();
}

int PipeReader::Connect(const std::string& path) {
    Close();
    fd_ = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    // The errno is saved before Close(), which may change it.
    if (connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) return 0;
    int err = errno;
    Close();
    return err;
}

// No connection, a timeout, an error and the end of the stream all give nullopt. SOCK_SEQPACKET
// keeps message boundaries, so one recv yields one message, cut at 2048 bytes.
std::optional<std::string> PipeReader::Read(int timeoutMs) {
    if (fd_ < 0) return std::nullopt;
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return std::nullopt;
    char buf[2048];
    ssize_t n = recv(fd_, buf, sizeof buf, 0);
    if (n <= 0) return std::nullopt;
    return std::string(buf, static_cast<size_t>(n));
}

void PipeReader::Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

bool WaitFor(const std::function<bool()>& cond, int timeoutMs) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!cond()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void PipeTest::SetUp() {
    SetDefaults(1024, 768);
    ResetChannelTable(kDefaultSlots);
    ResetLinkHooks();
    SetStatusMsgObserver([this](std::string_view text, int code) {
        std::lock_guard<std::mutex> g(m_);
        statuses_.emplace_back(std::string(text), code);
    });
}

void PipeTest::TearDown() {
    // Servers stop before the observer is removed, since it writes into this object.
    StopPipeServers();
    SetStatusMsgObserver({});
    ResetLinkHooks();
}

// Returns a copy, so callers can go through it without the lock.
std::vector<std::pair<std::string, int>> PipeTest::Statuses() {
    std::lock_guard<std::mutex> g(m_);
    return statuses_;
}

bool PipeTest::HasStatus(const std::string& text) {
    for (const auto& s : Statuses())
        if (s.first == text) return true;
    return false;
}

}  // namespace qv::test
