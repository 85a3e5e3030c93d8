// Conversions between the document's 64-bit time values (seconds since 1970-01-01 UTC) and
// local calendar dates. 64-bit throughout, so nothing ends in 2038.
#pragma once

#include <cstdint>

struct CivilDate {
    int year = 1970;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    bool operator==(const CivilDate&) const = default;
};

// The local calendar date of a time value.
CivilDate LocalDateOf(int64_t time);
// Local midnight of a date (the month and day may run over; mktime normalises them).
int64_t LocalMidnight(int year, int month, int day);
// The current time.
int64_t CurrentTime();
