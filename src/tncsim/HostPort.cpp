/*
 * Connects the simulated TNC to its host over a stream socket, a pseudo-terminal or both. The
 * owner calls AddPollFds and then HandleEvents with the same vector; the second finds its slots
 * through the start index and count saved by the first. Bytes that arrive go to tnc_.FeedHost, and
 * Flush sends the resulting output to hostFd_, the side that spoke last. hostFd_ only repeats the
 * number held in clientFd_ or ptyMaster_, so it is never closed itself.
 */
#include "tncsim/HostPort.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <pty.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/BoundedWrite.h"
#include "platform/PipePath.h"
#include "tncsim/LocalListen.h"

namespace tncsim {

namespace {

void SetNonBlocking(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

}  // namespace

namespace {
constexpr size_t kMaxIgnored = 8;  // further clients held; more are closed at once
}

HostPort::~HostPort() {
    if (clientFd_ >= 0) close(clientFd_);
    for (int fd : ignored_) close(fd);
    // For a local socket listenFd_ is a copy of unix_.fd, so just one of the two branches may run;
    // otherwise the same number would be closed twice.
    if (unix_.fd >= 0)
        qv::CloseSocketFile(unix_);
    else if (listenFd_ >= 0)
        close(listenFd_);
    if (ptyMaster_ >= 0) close(ptyMaster_);
    if (ptySlave_ >= 0) close(ptySlave_);
}

bool HostPort::ListenSocket(const std::string& name, std::string& where, std::string& error) {
    if (qv::IsTcpName(name)) {
        std::string host;
        int port = 0;
        if (!qv::SplitTcpName(name, host, port)) {
            error = "bad tcp name " + name;
            return false;
        }
        addrinfo hints{}, *res = nullptr;
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_flags = AI_PASSIVE;
        if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &res) != 0 || !res) {
            error = "cannot resolve " + host;
            return false;
        }
        listenFd_ = socket(res->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int one = 1;
        // Lets a restarted simulator bind the port while connections of the previous run are still
        // in TIME_WAIT.
        setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        bool ok = listenFd_ >= 0 && bind(listenFd_, res->ai_addr, res->ai_addrlen) == 0 &&
                  listen(listenFd_, 4) == 0;
        freeaddrinfo(res);
        if (!ok) {
            error = "cannot listen on " + name + ": " + std::strerror(errno);
            return false;
        }
        SetNonBlocking(listenFd_);
        where = name;
        return true;
    }
    std::string path = qv::MapPipeName(name);
    if (!ListenLocal(path, unix_, error)) return false;
    listenFd_ = unix_.fd;
    where = path;
    return true;
}

bool HostPort::OpenPty(std::string& slavePath, std::string& error) {
    char name[128] = {};
    if (openpty(&ptyMaster_, &ptySlave_, name, nullptr, nullptr) != 0) {
        error = std::string("openpty failed: ") + std::strerror(errno);
        return false;
    }
    // Raw until the terminal sets its own modes, so nothing we write echoes back to us.
    termios t{};
    tcgetattr(ptySlave_, &t);
    cfmakeraw(&t);
    tcsetattr(ptySlave_, TCSANOW, &t);
    fcntl(ptyMaster_, F_SETFD, FD_CLOEXEC);
    fcntl(ptySlave_, F_SETFD, FD_CLOEXEC);
    // ReadFrom reads until EAGAIN, so a blocking master would hang the whole loop after the last
    // byte.
    SetNonBlocking(ptyMaster_);
    slavePath = name;
    return true;
}

// Reads the modes through the slave descriptor held here, which shows what the terminal has set on
// its side. A raw line at 9600 baud without parity or flow control gives "speed 9600 bits 8 parity
// none stop 1 raw". A speed outside the table shows as 0, and either canonical mode or echo is
// enough for "cooked".
std::string HostPort::PtySettings() const {
    if (ptySlave_ < 0) return "no pty";
    termios t{};
    if (tcgetattr(ptySlave_, &t) != 0) return "unknown";
    static const std::pair<speed_t, int> kSpeeds[] = {
        {B1200, 1200},   {B2400, 2400},   {B4800, 4800},   {B9600, 9600},
        {B19200, 19200}, {B38400, 38400}, {B57600, 57600}, {B115200, 115200}};
    int speed = 0;
    for (auto [b, v] : kSpeeds)
        if (cfgetospeed(&t) == b) speed = v;
    std::string s = "speed " + std::to_string(speed);
    int bits = (t.c_cflag & CSIZE) == CS7 ? 7 : 8;
    s += " bits " + std::to_string(bits);
    s += (t.c_cflag & PARENB) ? ((t.c_cflag & PARODD) ? " parity odd" : " parity even")
                              : " parity none";
    s += (t.c_cflag & CSTOPB) ? " stop 2" : " stop 1";
    s += (t.c_cflag & CRTSCTS) ? " rtscts" : "";
    s += (t.c_iflag & IXON) ? " xon" : "";
    s += (t.c_lflag & (ICANON | ECHO)) ? " cooked" : " raw";
    return s;
}

void HostPort::AddPollFds(std::vector<pollfd>& fds) {
    first_ = fds.size();
    count_ = 0;
    // The order listener, client, pty is fixed, and an absent one still takes a slot with
    // descriptor -1, which poll skips. HandleEvents depends on these three positions.
    for (int fd : {listenFd_, clientFd_, ptyMaster_}) {
        fds.push_back(pollfd{fd, static_cast<short>(fd >= 0 ? POLLIN : 0), 0});
        ++count_;
    }
    for (int fd : ignored_) {
        fds.push_back(pollfd{fd, POLLIN, 0});
        ++count_;
    }
}

void HostPort::HandleEvents(const std::vector<pollfd>& fds) {
    // If ignored_ has changed its size since AddPollFds, the slots no longer match and this round
    // is skipped.
    if (count_ != 3 + static_cast<int>(ignored_.size()) ||
        first_ + static_cast<size_t>(count_) > fds.size())
        return;
    const pollfd& l = fds[first_];
    const pollfd& c = fds[first_ + 1];
    const pollfd& p = fds[first_ + 2];
    // Runs backwards because Ignore may erase entry i, which shifts only entries that were already
    // handled.
    for (size_t i = ignored_.size(); i-- > 0;)
        if (fds[first_ + 3 + i].revents & (POLLIN | POLLHUP | POLLERR)) Ignore(i);
    if (c.fd >= 0 && c.fd == clientFd_ && (c.revents & (POLLIN | POLLHUP | POLLERR)))
        ReadFrom(clientFd_, false);
    if (p.fd >= 0 && (p.revents & POLLIN)) ReadFrom(ptyMaster_, true);
    // Accepting comes last, so a host that hung up in this same round has already freed its place
    // for the new one.
    if (l.fd >= 0 && (l.revents & POLLIN)) Accept();
}

void HostPort::Accept() {
    int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return;
    // One host at a time, as on a serial line: a second terminal is taken
    // and never answered, instead of cutting off the one that is working.
    if (clientFd_ >= 0) {
        if (ignored_.size() < kMaxIgnored)
            ignored_.push_back(fd);
        else
            close(fd);
        return;
    }
    clientFd_ = fd;
}

// Reads and discards what a held client sends, as unread bytes would make poll return at once
// every time. End of stream or a real error closes the descriptor and removes the entry.
void HostPort::Ignore(size_t i) {
    uint8_t buf[4096];
    for (;;) {
        ssize_t n = read(ignored_[i], buf, sizeof buf);
        if (n > 0) continue;
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
        close(ignored_[i]);
        ignored_.erase(ignored_.begin() + static_cast<long>(i));
        return;
    }
}

void HostPort::ReadFrom(int fd, bool isPty) {
    uint8_t buf[4096];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n > 0) {
            // Must be set before Flush, so that the answer goes back to the side that sent these
            // bytes when both socket and pty are open.
            hostFd_ = fd;
            tnc_.FeedHost(buf, static_cast<size_t>(n));
            Flush();
            continue;
        }
        // Nothing is lost by returning after an interrupted read: poll reports the waiting bytes
        // again.
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
        // End of the socket client; a pty stays (we hold its slave open).
        if (!isPty && fd == clientFd_) {
            close(clientFd_);
            clientFd_ = -1;
            // Without this, a later Flush could write to an unrelated descriptor that has been
            // given the same number.
            if (hostFd_ == fd) hostFd_ = -1;
        }
        return;
    }
}

// Output is taken even when there is no host to send it to; it is then dropped, not kept for the
// next one.
void HostPort::Flush() {
    std::string out = tnc_.TakeOutput();
    if (!out.empty() && hostFd_ >= 0) WriteAll(hostFd_, out);
}

void HostPort::WriteAll(int fd, const std::string& bytes) {
    // A host that does not read for a second loses the answer, as on a serial line.
    qv::WriteBounded(fd, bytes.data(), bytes.size(), {50, 20});
}

}  // namespace tncsim
