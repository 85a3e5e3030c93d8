// Local-time conversions on the C library (time_t is 64 bits on every platform we build for).
#include "text/local_time.h"

#include <ctime>

static_assert(sizeof(time_t) >= 8, "time values must not end in 2038");

CivilDate LocalDateOf(int64_t time) {
    time_t t = static_cast<time_t>(time);
    struct tm tm {};
    if (!localtime_r(&t, &tm))
        return {};
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

int64_t LocalMidnight(int year, int month, int day) {
    struct tm tm {};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_isdst = -1;
    return static_cast<int64_t>(mktime(&tm));
}

int64_t CurrentTime() {
    return static_cast<int64_t>(time(nullptr));
}
