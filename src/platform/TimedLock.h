// The program's lock: requested with a time-out; on failure the caller writes
// its status message and carries on without the lock.
#pragma once
#include <chrono>
#include <mutex>

namespace qv {

inline constexpr int kLockTimeoutMs = 5000;

class TimedLock {
  public:
    bool Request(int ms = kLockTimeoutMs) {
        return mutex_.try_lock_for(std::chrono::milliseconds(ms));
    }
    void Release() { mutex_.unlock(); }

  private:
    std::timed_mutex mutex_;
};

// Scoped request; owns() tells whether the lock was had.
class TimedLockGuard {
  public:
    explicit TimedLockGuard(TimedLock& lock, int ms = kLockTimeoutMs)
        : lock_(lock), owned_(lock.Request(ms)) {}
    ~TimedLockGuard() {
        if (owned_) lock_.Release();
    }
    TimedLockGuard(const TimedLockGuard&) = delete;
    TimedLockGuard& operator=(const TimedLockGuard&) = delete;
    bool owns() const { return owned_; }

  private:
    TimedLock& lock_;
    bool owned_;
};

}  // namespace qv
