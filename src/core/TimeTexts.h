// Time and date texts and the two interval clocks, from the engine's clock.
#pragma once
#include <cstdint>
#include <string>

#include "platform/Clock.h"

namespace qv {

// "hh:mm:ss" and "dd.mm.yy" of the current time.
std::string TimeText();
std::string DateText();
std::string TimeText(const WallTime& t);
std::string DateText(const WallTime& t);

// Hundredths and tenths of a second since the start of the year:
// (days before the month in a non-leap year + day of month) × 8640000 +
// hours × 360000 + minutes × 6000 + seconds × 100 + hundredths, and the
// same in tenths. For intervals only: they jump back at the turn of the
// year. The largest value (about 3.2e9) needs more than 31 bits.
int64_t HundredthsOfYear(const WallTime& t);
int64_t TenthsOfYear(const WallTime& t);
int64_t HundredthsOfYear();
int64_t TenthsOfYear();

// Tenths from a TenthsOfYear stamp to a later one, across the turn of the
// year (the count starts again at day 1): never negative.
int64_t TenthsBetween(int64_t startTenths, int64_t nowTenths);

}  // namespace qv
