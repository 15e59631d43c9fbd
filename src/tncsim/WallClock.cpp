/*
 * Turns virtual milliseconds into a calendar date and time. The clock stores only the local second
 * that belongs to virtual time 0, and LocalSeconds adds what the event queue has run since.
 * BreakDown and BuildUp are the two directions between seconds and fields.
 */
#include "tncsim/WallClock.h"

#include <cstdio>
#include <ctime>

namespace tncsim {

WallClock::WallClock(const EventQueue& ev) : ev_(ev) {
    time_t t = time(nullptr);
    struct tm lt {};
    localtime_r(&t, &lt);
    // Adding the zone offset here lets gmtime_r later show local time without knowing a zone.
    baseLocalSeconds_ = static_cast<int64_t>(t) + lt.tm_gmtoff;
}

bool WallClock::Set(const std::string& text) {
    DateTime d{};
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &d.year, &d.month, &d.day, &d.hour,
                    &d.minute, &d.second) != 6)
        return false;
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31 || d.hour > 23 || d.minute > 59 ||
        d.second > 59 || d.year < 1970)
        return false;
    // The time already run is taken off, so the clock shows the given date now: set to 14:55:00 at
    // 5500 ms, the base is 14:54:55.
    baseLocalSeconds_ = BuildUp(d) - ev_.Now() / 1000;
    return true;
}

int64_t WallClock::LocalSeconds(int64_t offsetMs) const {
    // Rounded down also when the offset sets the clock back (a plain division rounds up there).
    int64_t ms = ev_.Now() + offsetMs;
    // An offset of -1500 ms at virtual time 0 gives -2 seconds, not -1.
    return baseLocalSeconds_ + (ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000));
}

DateTime WallClock::Now(int64_t offsetMs) const {
    return BreakDown(LocalSeconds(offsetMs));
}

DateTime BreakDown(int64_t localSeconds) {
    time_t t = static_cast<time_t>(localSeconds);
    struct tm g {};
    gmtime_r(&t, &g);
    return DateTime{g.tm_year + 1900, g.tm_mon + 1, g.tm_mday, g.tm_hour, g.tm_min, g.tm_sec};
}

int64_t BuildUp(const DateTime& d) {
    struct tm g {};
    g.tm_year = d.year - 1900;
    g.tm_mon = d.month - 1;
    g.tm_mday = d.day;
    g.tm_hour = d.hour;
    g.tm_min = d.minute;
    g.tm_sec = d.second;
    return static_cast<int64_t>(timegm(&g));
}

std::string DateText(const DateTime& t) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d.%02d.%02d", t.day % 100, t.month % 100, t.year % 100);
    return b;
}

std::string TimeText(const DateTime& t) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d:%02d:%02d", t.hour % 100, t.minute % 100, t.second % 100);
    return b;
}

}  // namespace tncsim
