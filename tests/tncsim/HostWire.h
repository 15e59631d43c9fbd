// The terminal's side of a virtual TNC's wire (a socket or a pty), scripted: frames out, one
// answer back, and the hostmode start a terminal makes.
#pragma once
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "HostDriver.h"

namespace tncsim::test {

// The terminal's side of the wire, over any file descriptor.
class Wire {
  public:
    explicit Wire(int fd) : fd_(fd) {}
    ~Wire() {
        if (fd_ >= 0) close(fd_);
    }
    static int Unix(const std::string& path) {
        int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
        return connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 ? fd : -1;
    }
    static int Serial(const std::string& path) {
        int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) return -1;
        termios t{};
        tcgetattr(fd, &t);
        cfmakeraw(&t);
        cfsetispeed(&t, B9600);
        cfsetospeed(&t, B9600);
        tcsetattr(fd, TCSANOW, &t);
        return fd;
    }
    void Write(const std::string& s) {
        ASSERT_EQ(write(fd_, s.data(), s.size()), static_cast<ssize_t>(s.size()));
    }
    // Everything that arrives within `ms` of quiet.
    std::string ReadFor(int ms) {
        std::string out;
        char b[4096];
        pollfd p{fd_, POLLIN, 0};
        while (poll(&p, 1, ms) > 0) {
            ssize_t n = read(fd_, b, sizeof b);
            if (n <= 0) break;
            out.append(b, static_cast<size_t>(n));
        }
        return out;
    }
    // False once the other end has closed the connection.
    bool PeerOpen() {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, 0) == 0) return true;
        char b;
        return recv(fd_, &b, 1, MSG_PEEK | MSG_DONTWAIT) != 0;
    }
    // One answer frame, waiting up to two seconds.
    Answer Frame(int ch, bool command, const std::string& body) {
        Write(std::string{static_cast<char>(ch), static_cast<char>(command),
                          static_cast<char>(body.size() - 1)} +
              body);
        Answer a;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!TakeAnswer(buf_, a)) {
            pollfd p{fd_, POLLIN, 0};
            if (std::chrono::steady_clock::now() > deadline || poll(&p, 1, 100) < 0)
                return Answer{-1, -1, buf_};
            if (p.revents & POLLIN) {
                char b[4096];
                ssize_t n = read(fd_, b, sizeof b);
                if (n > 0) buf_.append(b, static_cast<size_t>(n));
            }
        }
        return a;
    }
    Answer Cmd(int ch, const std::string& c) { return Frame(ch, true, c); }
    std::string PollText(int ch, int seconds) {
        std::string text;
        for (int i = 0; i < seconds * 10; ++i) {
            Answer a = Cmd(ch, "G");
            if (a.code == 7)
                text += a.body;
            else if (a.code == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (text.find("N0BBS>\r") != std::string::npos &&
                text.rfind("N0BBS>\r") + 7 == text.size())
                break;
        }
        return text;
    }

  private:
    int fd_;
    std::string buf_;
};

// The terminal's start: flush, ESC JHOST 1 CR, flush the echo, probe, extended probe (on a TNC
// with the fast terminal-mode echo).
inline void BringIntoHostmode(Wire& w) {
    w.Write("\r");
    w.ReadFor(100);
    w.Write("\x1bJHOST 1\r");
    EXPECT_EQ(w.ReadFor(200), "* JHOST 1\r\n");
    w.Write(std::string("\x00\x01\x04jhost", 8));
    EXPECT_EQ(w.ReadFor(200), std::string("\x00\x01"
                                          "1\x00",
                                          4));
    w.Write(std::string("\xff\x01\x00g", 4));
    EXPECT_EQ(w.ReadFor(200), std::string("\xff\x01\x00", 3));
}

}  // namespace tncsim::test
