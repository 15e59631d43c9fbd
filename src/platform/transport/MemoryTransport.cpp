/*
 * Joins two ends through one shared channel that holds a byte queue for each side, guarded by one
 * mutex and one condition variable. A write on one side appends to the other side's queue and
 * wakes the waiters; reading drains the side's own queue. Hanging up, which destroying an end also
 * does, marks that side as gone and wakes the other, so a blocked wait ends.
 */
#include "platform/transport/MemoryTransport.h"

#include <chrono>

namespace qv {

class MemoryChannel {
  public:
    std::mutex m;
    std::condition_variable cv;
    std::deque<uint8_t> toSide[2];    // bytes waiting for side i
    bool hungUp[2] = {false, false};  // side i has gone
    bool failWrites[2] = {false, false};
};

MemoryPair MakeMemoryPair() {
    auto ch = std::make_shared<MemoryChannel>();
    return {std::make_unique<MemoryEnd>(ch, 0), std::make_unique<MemoryEnd>(ch, 1)};
}

namespace {
// Destroying this wrapper drops one shared reference and does not hang up; that happens when the
// last holder of the MemoryEnd lets go.
class SharedEnd final : public ITransport {
  public:
    explicit SharedEnd(std::shared_ptr<MemoryEnd> end) : end_(std::move(end)) {}
    bool IsPipe() const override { return end_->IsPipe(); }
    int Write(const uint8_t* d, size_t n) override { return end_->Write(d, n); }
    int Read(uint8_t* b, size_t n) override { return end_->Read(b, n); }
    bool WaitReadable(int ms) override { return end_->WaitReadable(ms); }
    void SetTimeouts(int, int) override {}
    bool PeerGone() const override { return end_->PeerGone(); }

  private:
    std::shared_ptr<MemoryEnd> end_;
};
}  // namespace

std::unique_ptr<ITransport> ShareMemoryEnd(std::shared_ptr<MemoryEnd> end) {
    return std::make_unique<SharedEnd>(std::move(end));
}

MemoryEnd::~MemoryEnd() {
    Hangup();
}

int MemoryEnd::Write(const uint8_t* data, size_t len) {
    std::lock_guard<std::mutex> g(ch_->m);
    if (ch_->failWrites[side_] || ch_->hungUp[1 - side_]) return -1;
    ch_->toSide[1 - side_].insert(ch_->toSide[1 - side_].end(), data, data + len);
    ch_->cv.notify_all();
    return static_cast<int>(len);
}

bool MemoryEnd::PeerGone() const {
    std::lock_guard<std::mutex> g(ch_->m);
    return ch_->hungUp[1 - side_];
}

int MemoryEnd::Read(uint8_t* buf, size_t wanted) {
    std::lock_guard<std::mutex> g(ch_->m);
    auto& q = ch_->toSide[side_];
    // Bytes queued before the peer hung up are still delivered. With 3 bytes left, a read of 8
    // returns 3 and the next one -1.
    if (q.empty() && ch_->hungUp[1 - side_]) return -1;
    size_t n = std::min(wanted, q.size());
    for (size_t i = 0; i < n; ++i) {
        buf[i] = q.front();
        q.pop_front();
    }
    return static_cast<int>(n);
}

bool MemoryEnd::WaitReadable(int ms) {
    std::unique_lock<std::mutex> g(ch_->m);
    // A hang-up counts as readable, so the waiter goes on to Read and gets its -1.
    return ch_->cv.wait_for(g, std::chrono::milliseconds(ms),
                            [&] { return !ch_->toSide[side_].empty() || ch_->hungUp[1 - side_]; });
}

std::vector<uint8_t> MemoryEnd::Take(size_t n, int ms) {
    std::unique_lock<std::mutex> g(ch_->m);
    auto& q = ch_->toSide[side_];
    // The result of the wait is ignored: after a time-out whatever has arrived is taken, perhaps
    // fewer than n bytes. A hang-up does not end this wait early.
    ch_->cv.wait_for(g, std::chrono::milliseconds(ms),
                     [&] { return n == 0 ? !q.empty() : q.size() >= n; });
    std::vector<uint8_t> out(q.begin(), q.end());
    q.clear();
    return out;
}

size_t MemoryEnd::Available() const {
    std::lock_guard<std::mutex> g(ch_->m);
    return ch_->toSide[side_].size();
}

void MemoryEnd::Hangup() {
    std::lock_guard<std::mutex> g(ch_->m);
    ch_->hungUp[side_] = true;
    ch_->cv.notify_all();
}

void MemoryEnd::FailWrites(bool on) {
    std::lock_guard<std::mutex> g(ch_->m);
    ch_->failWrites[side_] = on;
}

}  // namespace qv
