#include "platform/Clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace qv {
namespace {

class RealClock final : public IClock {
  public:
    int64_t MonotonicMs() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
    WallTime Now() const override {
        using namespace std::chrono;
        auto now = system_clock::now();
        std::time_t t = system_clock::to_time_t(now);
        std::tm tm{};
        localtime_r(&t, &tm);
        auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
        return WallTime{
            tm.tm_year + 1900,        tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
            static_cast<int>(ms / 10)};
    }
    void SleepMs(int ms) override {
        if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
};

}  // namespace

IClock& SystemClock() {
    static RealClock clock;
    return clock;
}

}  // namespace qv
