/*
 * Converts between instants, given as seconds since 1970, and calendar fields in a chosen time
 * zone, checking both directions against fixed numbers. The tests of the local zone count on the
 * test run being set to Shanghai time, eight hours ahead of UTC. The last test swaps the current
 * clock that Date reads and puts it back at the end.
 */
#include "platform/foundation/Calendar.h"
#include "platform/foundation/TestClock.h"

#include <gtest/gtest.h>

#include <limits>

TEST(Calendar, ComponentsInTheTestTimeZone)
{
    DateComponents expected;
    expected.year = 2020;
    expected.month = 12;
    expected.day = 31;
    expected.hour = 15;
    expected.minute = 4;
    expected.second = 5;
    expected.nanosecond = 678000000;
    expected.weekday = 5;
    // The instant is 07:04:05.678 UTC, so eight hours more give 15:04:05. Weekday 5 is a Thursday,
    // which means that counting starts with Sunday as 1.
    EXPECT_EQ(Calendar::components(Date(1609398245.678), TimeZone::local()), expected);

    // One second before the epoch must round down to the previous day, not toward zero, hence 1969
    // and second 59.
    DateComponents beforeEpoch = Calendar::components(Date(-1), TimeZone::utc());
    EXPECT_EQ(beforeEpoch.year, 1969);
    EXPECT_EQ(beforeEpoch.month, 12);
    EXPECT_EQ(beforeEpoch.day, 31);
    EXPECT_EQ(beforeEpoch.second, 59);
    EXPECT_EQ(beforeEpoch.weekday, 4);
}

TEST(Calendar, DateFromComponentsCarriesOverflowingFields)
{
    struct Case {
        DateComponents components;
        double expected;
    };
    auto make = [](int64_t year, int month, int day, int hour) {
        DateComponents c;
        c.year = year;
        c.month = month;
        c.day = day;
        c.hour = hour;
        return c;
    };
    const Case cases[] = {
        { make(1970, 1, 1, 0), 0 },
        { make(2020, 12, 31, 7), 1609398000 },
        { make(2020, 13, 1, 0), 1609459200 }, // 2021-01-01
        { make(2021, 3, 0, 0), 1614470400 },  // 2021-02-28
        { make(2020, 3, 0, 0), 1582934400 },  // 2020-02-29
        { make(2020, 12, 31, 24), 1609459200 },
        { make(2021, 0, 1, 0), 1606780800 },  // 2020-12-01
        { make(1600, 3, 1, 0), -11670912000 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Calendar::dateFromComponents(c.components, TimeZone::utc()).timeIntervalSince1970(), c.expected)
            << c.components.year << "-" << c.components.month << "-" << c.components.day;
    }
    auto shanghai = make(2020, 12, 31, 15);
    EXPECT_EQ(Calendar::dateFromComponents(shanghai, TimeZone::local()).timeIntervalSince1970(), 1609398000);
}

TEST(Calendar, LeapYearsAndMonthLengths)
{
    EXPECT_EQ(Calendar::daysInMonth(1900, 2), 28);
    EXPECT_EQ(Calendar::daysInMonth(2000, 2), 29);
    EXPECT_EQ(Calendar::daysInMonth(2024, 2), 29);
    EXPECT_EQ(Calendar::daysInMonth(2023, 2), 28);
    EXPECT_EQ(Calendar::daysInMonth(2023, 4), 30);
    EXPECT_EQ(Calendar::daysInMonth(2023, 13), 0);
}

TEST(Calendar, ExtremeDatesDoNotOverflow)
{
    // None of these fits an integer count of seconds, so only a month in range is asked for, not a
    // particular date.
    for (double seconds : { 1e300, -1e300, std::numeric_limits<double>::quiet_NaN() }) {
        DateComponents c = Calendar::components(Date(seconds), TimeZone::local());
        EXPECT_GE(c.month, 1);
        EXPECT_LE(c.month, 12);
    }
}

TEST(Date, NowComesFromTheActiveClock)
{
    auto clock = std::make_shared<TestClock>(1000.0, 5.0);
    Clock::setCurrent(clock);
    EXPECT_EQ(Date::now().timeIntervalSince1970(), 1000.0);
    clock->advance(30);
    // The clock stands at 1000 + 30 = 1030, so 970 lies 60 seconds back.
    EXPECT_EQ(Date(970).timeIntervalSinceNow(), -60.0);
    EXPECT_EQ(Date::dateWithTimeIntervalSinceNow(5).timeIntervalSince1970(), 1035.0);
    Clock::setCurrent(nullptr);
    EXPECT_GT(Date::now().timeIntervalSince1970(), 1.6e9);
}
