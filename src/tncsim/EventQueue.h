// Timed callbacks on the simulator's virtual clock (milliseconds). Events due
// at the same time run in the order they were scheduled. The owner asks for
// the next due time and blocks until then, so an idle simulator costs nothing.
#pragma once
#include <cstdint>
#include <functional>
#include <queue>
#include <unordered_set>
#include <vector>

namespace tncsim {

using TimerId = uint64_t;
constexpr int64_t kNever = INT64_MAX;

class EventQueue {
  public:
    int64_t Now() const { return now_; }
    TimerId At(int64_t when, std::function<void()> fn);
    TimerId After(int64_t delayMs, std::function<void()> fn) {
        return At(now_ + delayMs, std::move(fn));
    }
    void Cancel(TimerId id);
    // Due time of the next pending event, kNever when none.
    int64_t NextDue();
    // Advances the clock to `until` (never backwards), running every event due by then.
    void RunUntil(int64_t until);
    size_t Pending() const { return live_.size(); }

  private:
    struct Entry {
        int64_t when;
        uint64_t seq;
        TimerId id;
        std::function<void()> fn;
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.when != b.when ? a.when > b.when : a.seq > b.seq;
        }
    };
    void DropCancelledTop();

    int64_t now_ = 0;
    uint64_t seq_ = 0;
    std::priority_queue<Entry, std::vector<Entry>, Later> heap_;
    std::unordered_set<TimerId> cancelled_;
    std::unordered_set<TimerId> live_;
};

}  // namespace tncsim
