// An in-memory connection for tests: two ends, each reading what the other
// wrote. The link end behaves like the socket (reads never wait); the peer
// end is driven by the test, from its own thread or in between calls.
#pragma once
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/transport/Transport.h"

namespace qv {

class MemoryChannel;  // shared state of a pair

class MemoryEnd final : public ITransport {
  public:
    MemoryEnd(std::shared_ptr<MemoryChannel> ch, int side) : ch_(std::move(ch)), side_(side) {}
    ~MemoryEnd() override;
    bool IsPipe() const override { return true; }
    int Write(const uint8_t* data, size_t len) override;
    int Read(uint8_t* buf, size_t wanted) override;
    bool WaitReadable(int ms) override;
    void SetTimeouts(int, int) override {}
    bool PeerGone() const override;

    // Test helpers.
    void Put(const std::vector<uint8_t>& bytes) { Write(bytes.data(), bytes.size()); }
    // Waits up to ms for `n` bytes (or any when n is 0) and takes them all.
    std::vector<uint8_t> Take(size_t n = 0, int ms = 0);
    size_t Available() const;
    // The other end reads fail from now on (peer gone).
    void Hangup();
    // Writes from this end fail from now on.
    void FailWrites(bool on);

  private:
    std::shared_ptr<MemoryChannel> ch_;
    int side_;
};

struct MemoryPair {
    std::unique_ptr<MemoryEnd> link;  // hand to the link
    std::unique_ptr<MemoryEnd> peer;  // the test's TNC
};
MemoryPair MakeMemoryPair();

// A transport onto a shared link end: the link may open it again (a reopen)
// without the end, and with it the connection, going away.
std::unique_ptr<ITransport> ShareMemoryEnd(std::shared_ptr<MemoryEnd> end);

}  // namespace qv
