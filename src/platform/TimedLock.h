// The program's lock: requested with a time-out; on failure the caller writes
// its status message and carries on without the lock.
//
// Waits in short slices of pthread_mutex_timedlock against a steady deadline:
// the slices keep a wall-clock step from stretching the wait, and unlike
// std::timed_mutex (pthread_mutex_clocklock) the call is one that
// ThreadSanitizer follows.
#pragma once
#include <pthread.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>

namespace qv {

inline constexpr int kLockTimeoutMs = 5000;

class TimedLock {
  public:
    TimedLock() = default;
    ~TimedLock() { pthread_mutex_destroy(&mutex_); }
    TimedLock(const TimedLock&) = delete;
    TimedLock& operator=(const TimedLock&) = delete;

    bool Request(int ms = kLockTimeoutMs) {
        if (pthread_mutex_trylock(&mutex_) == 0) return true;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            const auto left = end - std::chrono::steady_clock::now();
            if (left <= std::chrono::nanoseconds::zero()) return false;
            const long sliceNs = static_cast<long>(std::min<std::chrono::nanoseconds::rep>(
                std::chrono::duration_cast<std::chrono::nanoseconds>(left).count(), kSliceNs));
            timespec at{};
            clock_gettime(CLOCK_REALTIME, &at);
            at.tv_nsec += sliceNs;
            at.tv_sec += at.tv_nsec / 1000000000L;
            at.tv_nsec %= 1000000000L;
            const int rc = pthread_mutex_timedlock(&mutex_, &at);
            if (rc == 0) return true;
            if (rc != ETIMEDOUT && rc != EINTR) return false;
        }
    }
    void Release() { pthread_mutex_unlock(&mutex_); }

  private:
    static constexpr long kSliceNs = 50L * 1000 * 1000;
    pthread_mutex_t mutex_ = PTHREAD_MUTEX_INITIALIZER;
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
