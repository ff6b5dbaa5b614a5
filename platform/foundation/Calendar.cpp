/*
 * Converts between moments and calendar fields by way of a count of days since 1970-01-01. Reading
 * a date shifts the instant by the zone's offset, splits it into days and seconds of the day, and
 * takes the day apart with civilFromDays. Building a date goes the other way through daysFromCivil
 * and lets the zone turn local time into an instant.
 */
#include "platform/foundation/Calendar.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int64_t kSecondsPerDay = 86400;
// About three million years either way: far enough for any date the system
// meets, near enough that every intermediate value fits in 64 bits.
constexpr double kSecondsLimit = 1e14;
constexpr int64_t kYearLimit = 3'000'000;

// Plain division rounds towards zero, which would put the second before 1970 on day 0; here -1 /
// 86400 gives -1, the day before.
int64_t floorDivide(int64_t value, int64_t divisor)
{
    int64_t quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

struct CivilDay {
    int64_t year;
    int month;
    int day;
};

// The inverse of Calendar::daysFromCivil, on 400-year eras of 146097 days
// that start on 1 March.
CivilDay civilFromDays(int64_t days)
{
    // Moves the origin to 1 March of year 0. Day 0 becomes 719468: era 4, day 135080 of it, year
    // 369, day 306 of that year, which comes out as 1 January 1970.
    days += 719468;
    int64_t era = floorDivide(days, 146097);
    int64_t dayOfEra = days - era * 146097;
    int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    // January and February close a year that began the March before, so they belong to the next
    // calendar year.
    int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return { year, month, day };
}

} // namespace

bool Calendar::isLeapYear(int64_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int Calendar::daysInMonth(int64_t year, int month)
{
    static constexpr int lengths[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeapYear(year) ? 29 : lengths[month - 1];
}

int64_t Calendar::daysFromCivil(int64_t year, int month, int day)
{
    // Whole years are carried out of the month first: month 13 becomes 1 a year later, month 0
    // becomes 12 a year earlier.
    year += floorDivide(month - 1, 12);
    month = static_cast<int>(month - 1 - floorDivide(month - 1, 12) * 12) + 1;
    year = std::clamp(year, -kYearLimit, kYearLimit);
    // Counted from 1 March so that the leap day ends the year.
    if (month <= 2)
        --year;
    int64_t era = floorDivide(year, 400);
    int64_t yearOfEra = year - era * 400;
    // The day is added without a range check, so day 0 is the last day of the month before.
    int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

int Calendar::weekdayOfDays(int64_t daysSince1970)
{
    // 1970-01-01 was a Thursday.
    return static_cast<int>(daysSince1970 + 4 - floorDivide(daysSince1970 + 4, 7) * 7) + 1;
}

int64_t Calendar::weekBasedYear(int64_t daysSince1970)
{
    // The Saturday that ends the week decides the year: for Thursday 2020-12-31 it is 2021-01-02,
    // hence 2021.
    int64_t saturday = daysSince1970 + (7 - weekdayOfDays(daysSince1970));
    return civilFromDays(saturday).year;
}

DateComponents Calendar::components(const Date& date, const TimeZone& zone)
{
    double seconds = date.timeIntervalSince1970();
    // NaN has no integer value and reads as 1970; infinities end up at the limits.
    seconds = std::isnan(seconds) ? 0 : std::clamp(seconds, -kSecondsLimit, kSecondsLimit);
    double whole = std::floor(seconds);
    auto instant = static_cast<int64_t>(whole);
    // A double near today's dates holds about a quarter of a microsecond,
    // so finer digits would be noise: "…245.678" must read as 678 ms.
    auto nanoseconds = static_cast<int64_t>(std::llround((seconds - whole) * 1e6)) * 1000;
    // Rounding to microseconds can reach a full second, as .9999999 does, and must carry.
    if (nanoseconds >= 1'000'000'000) {
        ++instant;
        nanoseconds -= 1'000'000'000;
    }

    int64_t local = instant + zone.secondsFromGMT(static_cast<double>(instant));
    int64_t days = floorDivide(local, kSecondsPerDay);
    int64_t secondOfDay = local - days * kSecondsPerDay;
    CivilDay civil = civilFromDays(days);

    DateComponents result;
    result.year = civil.year;
    result.month = civil.month;
    result.day = civil.day;
    result.hour = static_cast<int>(secondOfDay / 3600);
    result.minute = static_cast<int>(secondOfDay / 60 % 60);
    result.second = static_cast<int>(secondOfDay % 60);
    result.nanosecond = static_cast<int>(nanoseconds);
    result.weekday = weekdayOfDays(days);
    return result;
}

Date Calendar::dateFromComponents(const DateComponents& c, const TimeZone& zone)
{
    int64_t days = daysFromCivil(c.year, c.month, 1) + c.day - 1;
    // Widened before multiplying, so large hours or minutes carry over instead of overflowing int.
    int64_t local = days * kSecondsPerDay + int64_t(c.hour) * 3600 + int64_t(c.minute) * 60 + c.second;
    return Date(static_cast<double>(zone.instantOfLocalTime(local)) + c.nanosecond / 1e9);
}
