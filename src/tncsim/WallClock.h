// The simulator's wall clock: a start date and time (given by the scenario or
// taken from the local clock) plus the virtual milliseconds that have run.
// Times are kept as "local seconds" and broken down without a time zone, so
// a scenario clock reads back exactly as written.
#pragma once
#include <cstdint>
#include <string>

#include "tncsim/EventQueue.h"

namespace tncsim {

struct DateTime {
    int year, month, day, hour, minute, second;
};

class WallClock {
  public:
    explicit WallClock(const EventQueue& ev);
    // "1997-03-12 14:55:00"; false when the text is no such date.
    bool Set(const std::string& text);
    int64_t LocalSeconds(int64_t offsetMs = 0) const;
    DateTime Now(int64_t offsetMs = 0) const;

  private:
    const EventQueue& ev_;
    int64_t baseLocalSeconds_;
};

DateTime BreakDown(int64_t localSeconds);
int64_t BuildUp(const DateTime& t);
// "12.03.97" and "14:55:00".
std::string DateText(const DateTime& t);
std::string TimeText(const DateTime& t);

}  // namespace tncsim
