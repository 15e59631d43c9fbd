/*
 * Formats a WallTime as text or counts it as time within the year. The forms without an argument
 * read the clock once and pass the result on, so all fields belong to the same instant.
 */
#include "core/TimeTexts.h"

#include <cstdio>

#include "core/Env.h"

namespace qv {
namespace {

int DaysBeforeMonth(int month) {
    static constexpr int kDays[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    // February has 28 days here, so 29 February (31 + 29) and 1 March (59 + 1) both count as day
    // 60. A month out of range adds 0.
    return month >= 1 && month <= 12 ? kDays[month - 1] : 0;
}

}  // namespace

std::string TimeText(const WallTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return buf;
}

std::string DateText(const WallTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%02d", t.day, t.month, t.year % 100);
    return buf;
}

std::string TimeText() {
    return TimeText(Clock().Now());
}
std::string DateText() {
    return DateText(Clock().Now());
}

int64_t HundredthsOfYear(const WallTime& t) {
    return (int64_t{DaysBeforeMonth(t.month)} + t.day) * 8640000 + int64_t{t.hour} * 360000 +
           int64_t{t.minute} * 6000 + int64_t{t.second} * 100 + t.hundredths;
}

int64_t TenthsOfYear(const WallTime& t) {
    return (int64_t{DaysBeforeMonth(t.month)} + t.day) * 864000 + int64_t{t.hour} * 36000 +
           int64_t{t.minute} * 600 + int64_t{t.second} * 10 + t.hundredths / 10;
}

int64_t TenthsBetween(int64_t startTenths, int64_t nowTenths) {
    // Every year counts 365 days: 31 December runs up to day 366, 1 January
    // starts at day 1.
    constexpr int64_t kYear = int64_t{365} * 864000;
    int64_t d = nowTenths - startTenths;
    // A negative difference is taken for a turn of the year. From 31 December 23:59:59 to 1
    // January 00:00:01 it is -315359980, and adding 315360000 gives 20 tenths.
    if (d < 0) d += kYear;
    return d < 0 ? 0 : d;
}

int64_t HundredthsOfYear() {
    return HundredthsOfYear(Clock().Now());
}
int64_t TenthsOfYear() {
    return TenthsOfYear(Clock().Now());
}

}  // namespace qv
