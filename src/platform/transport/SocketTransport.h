// The stream socket that stands in for the hostmode driver's pipe. The name
// is a pipe name ("\PIPE\TFKISS", mapped by PipePath.h), a socket path
// beginning with '/', or "tcp:HOST:PORT" (hostmode over a network serial
// server; Nagle is switched off so that single frames go out at once).
// Reads never wait: one non-blocking recv takes what is there; a peer that
// has closed makes the read fail.
#pragma once
#include <memory>
#include <string>

#include "platform/transport/Transport.h"

namespace qv {

class SocketTransport final : public ITransport {
  public:
    // nullptr when the name is malformed or nobody serves it.
    static std::unique_ptr<SocketTransport> Connect(const std::string& name);
    // Takes an already connected socket (tests, socketpair).
    static std::unique_ptr<SocketTransport> Adopt(int fd);
    ~SocketTransport() override;
    bool IsPipe() const override { return true; }
    int Write(const uint8_t* data, size_t len) override;
    int Read(uint8_t* buf, size_t wanted) override;
    bool WaitReadable(int ms) override;
    void SetTimeouts(int, int) override {}
    bool PeerGone() const override { return gone_; }

  private:
    explicit SocketTransport(int fd) : fd_(fd) {}
    int fd_;
    bool gone_ = false;
};

}  // namespace qv
