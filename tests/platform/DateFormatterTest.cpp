/*
 * Turns dates into text and text into dates by pattern, and resolves time zones by name or offset.
 * Most tests walk a table of patterns with one formatter, changing its format for each row. A
 * formatter given no zone uses the one from the TZ environment variable, so many expected values
 * hold only while the tests run in Shanghai time. Parsing is strict and reports failure as an
 * empty optional.
 */
#include "platform/foundation/DateFormatter.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// 2020-12-31 15:04:05.678 in Shanghai (the test time zone), a Thursday.
const Date kReference(1609398245.678);
// 2000-01-01 00:00 in Shanghai, which is eight hours before midnight UTC. It is the day that a
// parsed text gets when its pattern has no date fields.
constexpr double kShanghaiMidnight2000 = 946684800 - 8 * 3600;

// A missing zone is recorded as a failure, but UTC is returned so that the caller can go on
// without reading an empty optional.
TimeZone zoneNamed(const char* name)
{
    auto zone = TimeZone::withName(name);
    EXPECT_TRUE(zone.has_value()) << name;
    return zone.value_or(TimeZone::utc());
}

} // namespace

TEST(DateFormatter, FormatsEveryPatternLetter)
{
    struct Case {
        const char* format;
        const char* expected;
    };
    // Fraction digits are cut, not rounded, and filled with zeros on the right: .678 gives "6" for
    // S and "67800" for SSSSS. YYYY gives 2021 because it is the year of the week, not of the day.
    // A letter without a meaning, like q, is copied as it is, and an unclosed quote runs to the
    // end of the pattern.
    const Case cases[] = {
        { "yyyy-MM-dd HH:mm:ss", "2020-12-31 15:04:05" },
        { "yyyy", "2020" },
        { "YYYY", "2021" },
        { "yy", "20" },
        { "y", "2020" },
        { "yyyyy", "02020" },
        { "M/d", "12/31" },
        { "MM-dd", "12-31" },
        { "MMM dd,yyyy", "Dec 31,2020" },
        { "MMMM", "December" },
        { "MMMMM", "D" },
        { "EEE", "Thu" },
        { "EEEE", "Thursday" },
        { "hh:mm a", "03:04 PM" },
        { "h", "3" },
        { "H", "15" },
        { "K k", "3 15" },
        { "m:s", "4:5" },
        { "SSS", "678" },
        { "S", "6" },
        { "SSSSS", "67800" },
        { "Z", "+0800" },
        { "ZZZZ", "GMT+08:00" },
        { "ZZZZZ", "+08:00" },
        { "z", "GMT+8" },
        { "yyyy-MM-dd'T'HH:mm:ss", "2020-12-31T15:04:05" },
        { "M月d日", "12月31日" },
        { "yyyy年MM月dd日 EEEE", "2020年12月31日 Thursday" },
        { "'o''clock' h", "o'clock 3" },
        { "''", "'" },
        { "'unclosed", "unclosed" },
        { "q", "q" },
        { "", "" },
    };
    DateFormatter formatter;
    for (const auto& c : cases) {
        formatter.setDateFormat(c.format);
        EXPECT_EQ(formatter.stringFromDate(kReference), c.expected) << c.format;
    }
}

TEST(DateFormatter, HoursAroundMidnightAndNoon)
{
    DateFormatter formatter("h a|hh|K|k|H");
    formatter.setTimeZone(TimeZone::utc());
    // The four hour letters differ just here: h runs from 1 to 12, K from 0 to 11, k from 1 to 24
    // and H from 0 to 23. Midnight is therefore 12, 0, 24 and 0.
    EXPECT_EQ(formatter.stringFromDate(Date(0)), "12 AM|12|0|24|0");
    EXPECT_EQ(formatter.stringFromDate(Date(12 * 3600)), "12 PM|12|0|12|12");
    EXPECT_EQ(formatter.stringFromDate(Date(13 * 3600)), "1 PM|01|1|13|13");
}

TEST(DateFormatter, WeekBasedYearDiffersFromCalendarYearAtTheTurn)
{
    DateFormatter formatter("yyyy YYYY");
    formatter.setTimeZone(TimeZone::utc());
    // Weeks start on Sunday, and the week that holds January 1 belongs to the new year. So Sunday
    // 2019-12-29 already counts as 2020 while the Saturday before it does not. ISO weeks would put
    // 2016-01-01 in 2015, so this is a different rule.
    const struct {
        double seconds;
        const char* expected;
    } cases[] = {
        { 1609372800, "2020 2021" }, // Thu 2020-12-31
        { 1577577600, "2019 2020" }, // Sun 2019-12-29
        { 1577491200, "2019 2019" }, // Sat 2019-12-28
        { 1451606400, "2016 2016" }, // Fri 2016-01-01
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatter.stringFromDate(Date(c.seconds)), c.expected) << c.seconds;
}

TEST(DateFormatter, ParsesStrictly)
{
    struct Case {
        const char* format;
        const char* text;
        std::optional<double> expected;
    };
    // The whole second of kReference, since most patterns below have no fraction. Rows that give
    // only a date subtract 15:04:05 to reach midnight in Shanghai.
    const double reference = 1609398245;
    // Between separators a number may be shorter than its letters, as in "2020-1-5", but fields
    // that touch are split by their width, so only the last may be short. Impossible days, hours
    // past the range, text left over and numbers too large are refused, not carried over as the
    // calendar does. Month names ignore case, a two-digit 20 means 2020, and a week-based year
    // alone does not name a date.
    const Case cases[] = {
        { "yyyy-MM-dd HH:mm:ss", "2020-12-31 15:04:05", reference },
        { "yyyy-MM-dd HH:mm:ss", "2020-12-31 15:04:05x", std::nullopt },
        { "yyyy-MM-dd HH:mm:ss", "2020-12-31", std::nullopt },
        { "yyyy-MM-dd HH:mm:ss", "", std::nullopt },
        { "yyyy-MM-dd HH:mm:ss", "abcd-12-31 15:04:05", std::nullopt },
        { "yyyy-MM-dd HH:mm:ss", "2020-02-30 00:00:00", std::nullopt },
        { "yyyy-MM-dd HH:mm:ss", "2019-02-29 00:00:00", std::nullopt },
        { "yyyy-MM-dd HH:mm:ss", "2020-02-29 00:00:00", 1582905600 },
        { "yyyy-MM-dd HH:mm:ss", "2020-13-01 00:00:00", std::nullopt },
        { "yyyy-MM-dd HH:mm:ss", "2020-12-31 24:00:00", std::nullopt },
        { "yyyy-MM-dd HH:mm:ss", "2020-12-31 15:60:00", std::nullopt },
        { "yyyy-MM-dd HH:mm:ss", "2020-1-5 1:2:3", 1578157323 },
        { "yyyy-MM-dd HH:mm:ss", "2020-12-31 15:04:05\xE4", std::nullopt },
        { "yyyyMMddHHmmss", "20201231150405", reference },
        { "yyyyMMddHHmmss", "202012311504", std::nullopt },
        { "yyyyMMddHHmmss", "2020123115040", reference - 5 }, // the last field may be short
        { "yyyy-MM-dd'T'HH:mm:ss.SSSZ", "2020-12-31T07:04:05.678+0000", reference + 0.678 },
        { "yyyy-MM-dd'T'HH:mm:ssZZZZZ", "2020-12-31T15:04:05+08:00", reference },
        { "yyyy-MM-dd'T'HH:mm:ssZZZZZ", "2020-12-31T07:04:05Z", reference },
        { "yyyy-MM-dd'T'HH:mm:ssZ", "2020-12-31T07:04:05+99", std::nullopt },
        { "EEE, dd MMM yyyy HH:mm:ss Z", "Thu, 31 Dec 2020 07:04:05 +0000", reference },
        { "EEE, dd MMM yyyy HH:mm:ss z", "Thu, 31 Dec 2020 07:04:05 GMT", reference },
        { "MMM dd,yyyy", "dec 31,2020", reference - (15 * 3600 + 4 * 60 + 5) },
        { "MMMM d, yyyy", "December 31, 2020", reference - (15 * 3600 + 4 * 60 + 5) },
        { "MMM dd,yyyy", "Dex 31,2020", std::nullopt },
        { "yyyy年M月d日", "2020年12月31日", reference - (15 * 3600 + 4 * 60 + 5) },
        { "hh:mm a", "03:04 PM", kShanghaiMidnight2000 + 15 * 3600 + 4 * 60 },
        { "hh:mm a", "12:30 am", kShanghaiMidnight2000 + 30 * 60 },
        { "hh:mm a", "13:00 PM", std::nullopt },
        { "yy-MM-dd", "20-12-31", reference - (15 * 3600 + 4 * 60 + 5) },
        { "YYYY", "2020", std::nullopt },
        { "yyyy", "99999999999999999999", std::nullopt },
    };
    DateFormatter formatter;
    for (const auto& c : cases) {
        formatter.setDateFormat(c.format);
        auto date = formatter.dateFromString(c.text);
        SCOPED_TRACE(std::string(c.format) + " <- " + c.text);
        // Has to stop the test on a mismatch, because the comparison below reads c.expected
        // whenever a date was parsed.
        ASSERT_EQ(date.has_value(), c.expected.has_value());
        if (date) {
            // Doubles of this size are about 2.4e-7 apart, so an exact match of the fraction
            // cannot be asked for.
            EXPECT_NEAR(date->timeIntervalSince1970(), *c.expected, 1e-6);
        }
    }
}

TEST(DateFormatter, FormatThenParseRoundTrips)
{
    DateFormatter formatter("yyyy-MM-dd HH:mm:ss.SSS");
    // -1.5 needs the fraction counted upward from second -2, giving 58.500 and not a negative
    // part. The last value lies beyond a signed 32-bit count of seconds.
    for (double seconds : { 0.0, -1.5, 951782400.25, 1609398245.678, 4102444800.0 }) {
        auto parsed = formatter.dateFromString(formatter.stringFromDate(Date(seconds)));
        ASSERT_TRUE(parsed.has_value()) << seconds;
        // The pattern keeps milliseconds, so anything finer is lost on the way.
        EXPECT_NEAR(parsed->timeIntervalSince1970(), seconds, 1e-3);
    }
}

TEST(DateFormatter, TimeZoneComesFromTheFormatterOrTheEnvironment)
{
    DateFormatter formatter("yyyy-MM-dd HH:mm Z");
    EXPECT_EQ(formatter.stringFromDate(kReference), "2020-12-31 15:04 +0800");
    formatter.setTimeZone(TimeZone::utc());
    EXPECT_EQ(formatter.stringFromDate(kReference), "2020-12-31 07:04 +0000");
    formatter.setTimeZone(zoneNamed("GMT+8"));
    EXPECT_EQ(formatter.stringFromDate(kReference), "2020-12-31 15:04 +0800");
    formatter.setTimeZone(zoneNamed("GMT-05:30"));
    EXPECT_EQ(formatter.stringFromDate(kReference), "2020-12-31 01:34 -0530");
    formatter.setTimeZone(zoneNamed("America/New_York"));
    EXPECT_EQ(formatter.stringFromDate(kReference), "2020-12-31 02:04 -0500");

    const char* saved = std::getenv("TZ");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    std::string previous = saved ? saved : "";
    setenv("TZ", "Europe/London", 1);
    DateFormatter london("HH:mm");
    EXPECT_EQ(london.stringFromDate(kReference), "07:04");
    setenv("TZ", previous.c_str(), 1);
    EXPECT_EQ(DateFormatter("HH:mm").stringFromDate(kReference), "15:04");
}

TEST(DateFormatter, DaylightSavingGapsAndOverlaps)
{
    DateFormatter formatter("yyyy-MM-dd HH:mm");
    formatter.setTimeZone(zoneNamed("America/New_York"));
    // 02:30 does not exist that night: clocks jump to 03:00 EDT.
    auto skipped = formatter.dateFromString("2021-03-14 02:30");
    ASSERT_TRUE(skipped.has_value());
    // 07:00 UTC, the first moment after the gap. The result is 03:00 EDT, not 02:30 moved on to
    // 03:30.
    EXPECT_EQ(skipped->timeIntervalSince1970(), 1615705200);
    // 01:30 happens twice: the standard-time reading is taken.
    auto repeated = formatter.dateFromString("2021-11-07 01:30");
    ASSERT_TRUE(repeated.has_value());
    // 06:30 UTC, which is 01:30 at five hours behind. The daylight reading would be an hour
    // earlier.
    EXPECT_EQ(repeated->timeIntervalSince1970(), 1636266600);
}

TEST(TimeZone, NamesAndOffsets)
{
    struct Case {
        const char* name;
        std::optional<int> offsetAtReference;
    };
    // The date matters for New York, which is five hours behind in December but four in summer.
    // Hours or minutes out of range are refused, and so are names that are really file paths.
    const Case cases[] = {
        { "Asia/Shanghai", 8 * 3600 },
        { "UTC", 0 },
        { "GMT", 0 },
        { "GMT+8", 8 * 3600 },
        { "GMT+08:00", 8 * 3600 },
        { "GMT-0530", -(5 * 3600 + 1800) },
        { "+09:00", 9 * 3600 },
        { "America/New_York", -5 * 3600 },
        { "Nowhere/City", std::nullopt },
        { "GMT+25", std::nullopt },
        { "GMT+8:75", std::nullopt },
        { "", std::nullopt },
        { "../../etc/passwd", std::nullopt },
        { "/etc/localtime", std::nullopt },
    };
    for (const auto& c : cases) {
        auto zone = TimeZone::withName(c.name);
        ASSERT_EQ(zone.has_value(), c.offsetAtReference.has_value()) << c.name;
        if (zone) {
            EXPECT_EQ(zone->secondsFromGMT(kReference.timeIntervalSince1970()), *c.offsetAtReference) << c.name;
            // The name stays as it was given, so "GMT+8" is not rewritten to "GMT+0800".
            EXPECT_EQ(zone->name(), c.name);
        }
    }
    EXPECT_EQ(TimeZone::withSecondsFromGMT(8 * 3600).name(), "GMT+0800");
    // 9000 seconds are 2 hours 30 minutes, and the sign applies to both parts. Rounding the hours
    // down would give -3.
    EXPECT_EQ(TimeZone::withSecondsFromGMT(-9000).name(), "GMT-0230");
    EXPECT_EQ(TimeZone::local().name(), "Asia/Shanghai");
}
