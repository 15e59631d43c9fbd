#include "spy/MonitorClient.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/PeerCred.h"

namespace qv::spy {

MonitorClient::~MonitorClient() {
    Close();
}

bool MonitorClient::Open(const std::string& path) {
    Close();
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, path.data(), path.size());
    fd_ = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return false;
    if (connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || !PeerIsOwnUser(fd_)) {
        Close();
        return false;
    }
    return true;
}

bool MonitorClient::Connected() const {
    pollfd p{fd_, POLLRDHUP, 0};
    int n = poll(&p, 1, 0);
    return n == 0 || (n > 0 && !(p.revents & (POLLHUP | POLLRDHUP | POLLERR | POLLNVAL)));
}

long MonitorClient::Read(uint8_t* buffer) {
    if (fd_ < 0) return -1;
    for (;;) {
        ssize_t n = recv(fd_, buffer, kReadSize, 0);
        if (n > 0) return n;
        if (n < 0 && errno == EINTR) continue;
        // An empty message and the end of the conversation both read as 0;
        // only the socket's state tells them apart.
        if (n == 0 && Connected()) return 0;
        if (n < 0 && errno != ECONNRESET && errno != ENOTCONN && Connected()) return 0;
        return -1;
    }
}

void MonitorClient::Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

}  // namespace qv::spy
