// Where a terminal reaches a virtual TNC: a listening stream socket (a
// "\PIPE\" name mapped as the terminal maps it, a path, or tcp:HOST:PORT) and
// optionally a pseudo-terminal whose slave the terminal opens as a serial
// port. One host at a time: while one is connected, a further socket client is
// accepted and never answered, as tfkiss does; the TNC keeps its state over
// reconnects.
#pragma once
#include <poll.h>

#include <string>
#include <vector>

#include "platform/SocketFile.h"
#include "tncsim/Tnc.h"

namespace tncsim {

class HostPort {
  public:
    explicit HostPort(Tnc& tnc) : tnc_(tnc) {}
    ~HostPort();
    HostPort(const HostPort&) = delete;
    HostPort& operator=(const HostPort&) = delete;

    bool ListenSocket(const std::string& name, std::string& where, std::string& error);
    bool OpenPty(std::string& slavePath, std::string& error);
    // Adds this port's descriptors; HandleEvents then takes their results.
    void AddPollFds(std::vector<pollfd>& fds);
    void HandleEvents(const std::vector<pollfd>& fds);
    // Writes what the TNC said since (terminal-mode echo comes as time passes).
    void Flush();
    // Termios of the pty as the terminal set it: "speed 9600 raw" etc.
    std::string PtySettings() const;
    Tnc& TheTnc() { return tnc_; }

  private:
    void Accept();
    void ReadFrom(int fd, bool isPty);
    void Ignore(size_t i);
    void WriteAll(int fd, const std::string& bytes);

    Tnc& tnc_;
    int listenFd_ = -1, clientFd_ = -1;
    int ptyMaster_ = -1, ptySlave_ = -1;
    int hostFd_ = -1;           // where the host last wrote from: its answers go there
    std::vector<int> ignored_;  // further clients: read, never answered
    qv::SocketFile unix_;       // the listener of a local socket
    size_t first_ = 0;          // index of our first pollfd
    int count_ = 0;
};

}  // namespace tncsim
