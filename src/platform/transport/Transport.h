// The byte connection to the TNC. Three kinds stand behind one interface:
// a serial port (termios), a stream socket (Unix-domain or TCP) in place of
// the hostmode driver's pipe, and an in-memory pair for tests.
//
// Read rules, as the hostmode code above relies on them:
//   serial  - Read waits up to the read time-out for the first byte and
//             again between bytes until `wanted` bytes are in;
//   socket  - Read never waits: it returns what is there, at most `wanted`
//             (0 when nothing is there); a peer that has gone is an error.
// Write writes what it can and returns the count (-1 on error); the caller
// retries bytes that failed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace qv {

class ITransport {
  public:
    virtual ~ITransport() = default;
    // True for the socket kinds (and the in-memory pair): reads never wait.
    virtual bool IsPipe() const = 0;
    // Bytes written, or -1 when the system refused.
    virtual int Write(const uint8_t* data, size_t len) = 0;
    // Bytes stored (0 = nothing arrived), or -1 when the read or the peek
    // failed or the peer has gone.
    virtual int Read(uint8_t* buf, size_t wanted) = 0;
    // Waits until a byte can be read or `ms` passed; true when readable.
    virtual bool WaitReadable(int ms) = 0;
    // Write and read time-outs in hundredths of a second (serial only).
    virtual void SetTimeouts(int writeCs, int readCs) = 0;
    // The other end has closed the connection for good (socket kinds): a
    // restarted driver or network serial server must be connected anew.
    virtual bool PeerGone() const { return false; }
};

}  // namespace qv
