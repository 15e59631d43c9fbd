/*
 * Connects to a TCP address or a Unix-domain socket, depending on the form of the name, and wraps
 * the descriptor as a transport. Connecting is done in blocking mode; Adopt then switches the
 * descriptor to non-blocking, and the object closes it in the end. Read and Write note a lost peer
 * in gone_, which PeerGone reports without asking the system, so a loss shows there only after one
 * of them has met it.
 */
#include "platform/transport/SocketTransport.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/BoundedWrite.h"
#include "platform/PipePath.h"

namespace qv {

namespace {

int ConnectUnix(const std::string& path) {
    sockaddr_un addr{};
    // The path needs room for its terminating zero, so one that exactly fills sun_path is refused
    // too.
    if (path.size() >= sizeof addr.sun_path) return -1;
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int ConnectTcp(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    std::string service = std::to_string(port);
    if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &list) != 0) return -1;
    int fd = -1;
    // The addresses are tried in the resolver's order until one connects. A failed descriptor is
    // closed and reset to -1, so that running out of addresses reports failure.
    for (addrinfo* a = list; a; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) break;
        ::close(fd);
        fd = -1;
    }
    ::freeaddrinfo(list);
    if (fd >= 0) {
        int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    return fd;
}

}  // namespace

std::unique_ptr<SocketTransport> SocketTransport::Connect(const std::string& name) {
    int fd = -1;
    if (IsTcpName(name)) {
        std::string host;
        int port = 0;
        if (!SplitTcpName(name, host, port)) return nullptr;
        fd = ConnectTcp(host, port);
    } else {
        const std::string path = MapPipeName(name);
        // The mapped path is checked before connecting, and the reason for a refusal is passed on
        // in errno.
        if (int err = CheckMappedSocket(path)) {
            errno = err;
            return nullptr;
        }
        fd = ConnectUnix(path);
    }
    if (fd < 0) return nullptr;
    return Adopt(fd);
}

// Takes over ownership of fd: the destructor closes it, so the caller must not.
std::unique_ptr<SocketTransport> SocketTransport::Adopt(int fd) {
    int flags = ::fcntl(fd, F_GETFL);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    return std::unique_ptr<SocketTransport>(new SocketTransport(fd));
}

SocketTransport::~SocketTransport() {
    if (fd_ >= 0) ::close(fd_);
}

int SocketTransport::Write(const uint8_t* data, size_t len) {
    const WriteResult r = WriteBounded(fd_, data, len, {100, 10});
    if (r.end == WriteEnd::Gone) gone_ = true;
    // A partial write returns its count even when the peer went away during it; -1 is kept for
    // calls that placed nothing. An empty write is no error.
    if (r.written == 0 && len > 0) return -1;
    return static_cast<int>(r.written);
}

int SocketTransport::Read(uint8_t* buf, size_t wanted) {
    // One call takes what is there: nothing waiting is EAGAIN, the peer's
    // end of stream is 0, a reset connection an error.
    for (;;) {
        ssize_t r = ::recv(fd_, buf, wanted, MSG_DONTWAIT);
        if (r > 0) return static_cast<int>(r);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
        // Asking for zero bytes also yields 0, which must not be taken for the end of the stream.
        if (wanted == 0 && r == 0) return 0;
        gone_ = true;
        return -1;
    }
}

bool SocketTransport::WaitReadable(int ms) {
    pollfd p{fd_, POLLIN, 0};
    for (;;) {
        int r = ::poll(&p, 1, ms);
        if (r < 0 && errno == EINTR) continue;
        // Any reported event counts, including hang-up and error, so the caller goes on to Read
        // and learns of the loss there.
        return r > 0;
    }
}

}  // namespace qv
