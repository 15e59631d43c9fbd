/*
 * Keeps one non-blocking descriptor to the modem and moves bytes between it and the codec from the
 * caller's poll loop. Tick opens the descriptor when it is due, AddPollFds registers it and notes
 * its index, and HandleEvents uses that index to finish a connect, read and write. Outgoing frames
 * and settings gather in pending_, which FlushOut empties as far as the modem accepts. A failure
 * on an open line ends in Lost, which closes it and sets the time for Tick to try again.
 */
#include "tncsim/KissPort.h"

#include <errno.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>

#include "tncsim/EventQueue.h"

namespace tncsim {

namespace {

bool SplitTcp(const std::string& name, std::string& host, std::string& port) {
    if (name.rfind("tcp:", 0) != 0) return false;
    std::string rest = name.substr(4);
    // The last colon separates the port, so a host may contain colons itself: "tcp:::1:8001" gives
    // host "::1" and port "8001".
    size_t colon = rest.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == rest.size()) return false;
    host = rest.substr(0, colon);
    port = rest.substr(colon + 1);
    for (char c : port)
        if (c < '0' || c > '9') return false;
    // The length is checked first, so std::stoi sees at most five digits and cannot overflow.
    return port.size() <= 5 && std::stoi(port) > 0 && std::stoi(port) <= 65535;
}

}  // namespace

KissPort::KissPort(Air& air, std::string name) : codec_(air), name_(std::move(name)) {}

KissPort::~KissPort() {
    if (fd_ >= 0) close(fd_);
}

namespace {

constexpr struct {
    int baud;
    speed_t speed;
} kSpeeds[] = {{1200, B1200},   {2400, B2400},   {4800, B4800},   {9600, B9600},
               {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200}};

speed_t SpeedOf(int baud) {
    for (const auto& s : kSpeeds)
        if (s.baud == baud) return s.speed;
    // B0 marks a speed that is not in the table; ValidBaud relies on this.
    return B0;
}

}  // namespace

bool KissPort::ValidBaud(int baud) {
    return baud == 0 || SpeedOf(baud) != B0;
}

bool KissPort::ValidName(const std::string& name, std::string& error) {
    std::string host, port;
    if (name.rfind("tcp:", 0) == 0) {
        if (SplitTcp(name, host, port)) return true;
        error = "KISS port " + name + ": want tcp:HOST:PORT";
        return false;
    }
    if (name.empty() || name[0] != '/') {
        error = "KISS port " + name + ": want tcp:HOST:PORT or the path of a serial device";
        return false;
    }
    return true;
}

bool KissPort::Open(std::string& error) {
    std::string host, port;
    if (SplitTcp(name_, host, port)) {
        addrinfo hints{}, *res = nullptr;
        hints.ai_socktype = SOCK_STREAM;
        int rc = getaddrinfo(host.c_str(), port.c_str(), &hints, &res);
        if (rc != 0) {
            error = gai_strerror(rc);
            return false;
        }
        int fd = -1;
        // Takes the first address whose connect succeeds or gets under way; error keeps the reason
        // of the last one that failed at once.
        for (addrinfo* a = res; a; a = a->ai_next) {
            fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (fd < 0) continue;
            int one = 1;
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            if (connect(fd, a->ai_addr, a->ai_addrlen) == 0 || errno == EINPROGRESS) break;
            error = std::strerror(errno);
            close(fd);
            fd = -1;
        }
        freeaddrinfo(res);
        if (fd < 0) return false;
        fd_ = fd;
        connecting_ = true;  // done when the socket becomes writable
        return true;
    }
    // O_NOCTTY keeps the device from becoming the controlling terminal of the process.
    int fd = open(name_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    termios t{};
    if (tcgetattr(fd, &t) == 0) {
        cfmakeraw(&t);
        // CLOCAL ignores the modem control lines, so a cable without carrier detect works; CREAD
        // enables the receiver.
        t.c_cflag |= CLOCAL | CREAD;
        if (baud_) {
            cfsetispeed(&t, SpeedOf(baud_));
            cfsetospeed(&t, SpeedOf(baud_));
        }
        // Without a chosen speed a failure here is tolerated and the device is used as it is.
        if (tcsetattr(fd, TCSANOW, &t) != 0 && baud_) {
            error = "cannot set " + std::to_string(baud_) + " baud: " + std::strerror(errno);
            close(fd);
            return false;
        }
    } else if (baud_) {
        // A speed asked for a file that is no terminal is an error, not ignored.
        error = "not a serial device, no baud rate";
        close(fd);
        return false;
    }
    fd_ = fd;
    connecting_ = false;
    Up();
    return true;
}

void KissPort::Up() {
    codec_.LineReset();
    // Settings go ahead of frames queued while the connect was under way, so the modem has them
    // before it sends.
    pending_ = codec_.ModemSettings() + pending_;
    if (note) note("KISS " + name_ + (wasUp_ ? " reconnected" : " connected"));
    wasUp_ = true;
    toldDown_ = false;
}

// Gives up the descriptor and plans the next try. Repeated failures during one outage give a
// single note, because toldDown_ stays set until Up clears it.
void KissPort::Lost(const std::string& why, int64_t nowMs) {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    connecting_ = false;
    // Frames for a modem that is not there are lost, as on a dead transmitter.
    pending_.clear();
    retryAt_ = nowMs + kRetryMs;
    if (note && !toldDown_) note("KISS " + name_ + " lost (" + why + "), reconnecting");
    toldDown_ = true;
}

int64_t KissPort::Tick(int64_t nowMs) {
    // An open or connecting line needs no timer; poll events drive it from here.
    if (fd_ >= 0) return kNever;
    // retryAt_ starts at 0, which makes the first call open at once.
    if (nowMs < retryAt_) return retryAt_;
    std::string error;
    if (!Open(error)) Lost(error, nowMs);
    return fd_ >= 0 ? kNever : retryAt_;
}

void KissPort::AddPollFds(std::vector<pollfd>& fds) {
    index_ = -1;
    if (fd_ < 0) return;
    index_ = static_cast<int>(fds.size());
    short events = POLLIN;
    // POLLOUT is asked for only while there is something to wait for; an idle writable descriptor
    // would otherwise wake poll constantly.
    if (connecting_ || !pending_.empty()) events |= POLLOUT;
    fds.push_back({fd_, events, 0});
}

void KissPort::HandleEvents(const std::vector<pollfd>& fds, int64_t nowMs) {
    // The descriptor may have been closed or replaced since AddPollFds, so the stored index counts
    // only if it still names the same one.
    if (index_ < 0 || static_cast<size_t>(index_) >= fds.size() || fds[index_].fd != fd_) return;
    short re = fds[static_cast<size_t>(index_)].revents;
    if (!re) return;
    if (connecting_) {
        int err = 0;
        socklen_t len = sizeof err;
        // SO_ERROR holds the result of the non-blocking connect; writability alone does not tell
        // success from failure.
        getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len);
        if (err != 0 || (re & (POLLERR | POLLHUP))) {
            Lost(std::strerror(err ? err : ECONNREFUSED), nowMs);
            return;
        }
        if (!(re & POLLOUT)) return;
        connecting_ = false;
        Up();
    }
    if (re & (POLLIN | POLLHUP | POLLERR)) {
        uint8_t buf[4096];
        // Reads until the descriptor has no more to give, then goes on to write what is pending.
        for (;;) {
            ssize_t n = read(fd_, buf, sizeof buf);
            if (n > 0) {
                codec_.Received(buf, static_cast<size_t>(n));
                continue;
            }
            if (n == 0) {
                Lost("closed", nowMs);
                return;
            }
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) break;
            // A pty whose other side is not open yet reads EIO: keep it, as a serial line.
            if (errno == EIO) break;
            Lost(std::strerror(errno), nowMs);
            return;
        }
    }
    FlushOut(nowMs);
}

void KissPort::FlushOut(int64_t nowMs) {
    while (fd_ >= 0 && !connecting_ && !pending_.empty()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE. A
        // serial device is no socket and fails with ENOTSOCK, so write takes over.
        ssize_t n = send(fd_, pending_.data(), pending_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno == ENOTSOCK) n = write(fd_, pending_.data(), pending_.size());
        if (n > 0) {
            // A short write removes just what was taken; the rest keeps its order.
            pending_.erase(0, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // The remainder stays in pending_, and AddPollFds then asks for POLLOUT.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EIO)) return;
        Lost(n < 0 ? std::strerror(errno) : "closed", nowMs);
        return;
    }
}

void KissPort::Queue(const std::string& bytes) {
    // Empty bytes mean a frame without an AX.25 form; it counts as dropped just like one sent
    // while the line is down.
    if (bytes.empty() || fd_ < 0) {
        ++dropped_;
        return;
    }
    // Bytes are refused as a whole, so no KISS frame is cut in the middle: with 65,000 bytes
    // waiting, 600 more would pass 65,536 and are dropped.
    if (pending_.size() + bytes.size() > kMaxPending) {
        ++dropped_;
        return;
    }
    pending_ += bytes;
    // No clock is at hand here, so the last due time stands in for now; after a failed write the
    // next try is due kRetryMs after that.
    if (!connecting_) FlushOut(retryAt_);
}

void KissPort::Send(const AirFrame& f) {
    Queue(codec_.Encode(f));
}

void KissPort::ModemParam(char name, int value) {
    std::string cmd = codec_.ModemParam(name, value);
    // The codec has stored the value already, so while the line is down nothing is queued or
    // counted as dropped; Up sends it with the other settings.
    if (!cmd.empty() && fd_ >= 0) Queue(cmd);
}

}  // namespace tncsim
