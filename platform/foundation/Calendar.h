#pragma once

#include "platform/foundation/Date.h"
#include "platform/foundation/TimeZone.h"

#include <cstdint>

struct DateComponents {
    int64_t year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
    int hour = 0;   // 0 to 23
    int minute = 0;
    int second = 0;
    int nanosecond = 0; // in whole microseconds when read from a date
    int weekday = 0; // 1 Sunday ... 7 Saturday; read only

    bool operator==(const DateComponents&) const = default;
};

// The proleptic Gregorian calendar, in calendar years (1 January to
// 31 December).
class Calendar {
public:
    // Dates further than about three million years from 1970 are clamped.
    static DateComponents components(const Date& date, const TimeZone& zone);
    // The weekday is ignored. Fields out of their range carry over as the
    // platform's calendar does: month 13 is January of the next year, day 0
    // the last day of the month before, hour 24 the next day.
    static Date dateFromComponents(const DateComponents& components, const TimeZone& zone);

    static bool isLeapYear(int64_t year);
    static int daysInMonth(int64_t year, int month);
    // Days from 1970-01-01 to the given day; the month may be out of range.
    static int64_t daysFromCivil(int64_t year, int month, int day);
    // 1 Sunday ... 7 Saturday.
    static int weekdayOfDays(int64_t daysSince1970);
    // The week-based year: weeks run Sunday to Saturday and week 1 is the
    // one holding 1 January, so 2020-12-31 belongs to 2021.
    static int64_t weekBasedYear(int64_t daysSince1970);
};
