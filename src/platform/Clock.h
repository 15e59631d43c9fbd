// Time source of the engine: monotonic milliseconds for intervals and the
// wall clock for the texts. Tests install a clock they can step.
#pragma once
#include <cstdint>

namespace qv {

struct WallTime {
    int year = 2000;  // full year, e.g. 1997
    int month = 1;    // 1..12
    int day = 1;      // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int hundredths = 0;
};

class IClock {
  public:
    virtual ~IClock() = default;
    virtual int64_t MonotonicMs() const = 0;
    virtual WallTime Now() const = 0;
    // Waits; a test clock advances its time instead.
    virtual void SleepMs(int ms) = 0;
};

// The real clock: steady_clock and local time.
IClock& SystemClock();

}  // namespace qv
