// The control socket: a stream socket that takes one command per line (the
// scenario commands, see README.md) and answers with output lines and a last
// line "OK" or "ERR <reason>". Besides the scenario commands it knows
//   waitsent TNC TEXT [timeout=MS] [since=MS]   OK <ms> <frame> when the terminal sent it
//   pty TNC                                     the pty's termios as the terminal set them
//   quit                                        ends the simulator
#pragma once
#include <poll.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/SocketFile.h"
#include "tncsim/Sim.h"

namespace tncsim {

class ControlServer {
  public:
    explicit ControlServer(Sim& sim) : sim_(sim) {}
    ~ControlServer();
    bool Listen(const std::string& name, std::string& where, std::string& error);
    void AddPollFds(std::vector<pollfd>& fds);
    void HandleEvents(const std::vector<pollfd>& fds, int64_t wallMs);
    // Answers waits whose frame came or whose time ran out; returns the next deadline.
    int64_t ServeWaits(int64_t wallMs);
    bool QuitRequested() const { return quit_; }
    std::function<std::string(const std::string& tnc)> ptySettings;

  private:
    struct Client {
        int fd;
        std::string in;
    };
    struct Wait {
        int fd;
        std::string tnc, text;
        int64_t since, deadline;
    };
    void Line(Client& c, const std::string& line, int64_t wallMs);
    void Write(int fd, const std::string& s);

    Sim& sim_;
    int listenFd_ = -1;
    qv::SocketFile listener_;
    std::vector<Client> clients_;
    std::vector<Wait> waits_;
    size_t first_ = 0;
    bool quit_ = false;
};

}  // namespace tncsim
