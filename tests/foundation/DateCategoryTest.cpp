/*
 * Pins down the helpers that turn dates into text and parts, and the factory that shares date
 * formatters. The date tests read the time from a test clock set by the fixture, which makes ages
 * exact to the second. The factory tests work on the one process-wide factory and tell a reused
 * formatter from a new one by comparing pointers.
 */
#include "foundation/ApplicationNotifications.h"
#include "foundation/Category/NSDate+Extension.h"
#include "foundation/DFDateFormatterFactory.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/TestClock.h"

#include <gtest/gtest.h>

namespace {

class DateCategory : public testing::Test {
protected:
    void SetUp() override { Clock::setCurrent(clock); }
    // The current clock is global, so the test clock has to be taken out again before other tests
    // run.
    void TearDown() override { Clock::setCurrent(nullptr); }

    std::shared_ptr<TestClock> clock = std::make_shared<TestClock>(1'700'000'000.0, 1000.0);
};

} // namespace

TEST_F(DateCategory, DateDiffBoundaries)
{
    constexpr double minutes = 60, days = 86400;
    // Below one second, or in the future, the text is "刚刚"; up to 180 seconds it is a fixed
    // "3分钟前". From there the age is rounded in the largest fitting unit, without "前": 89 minutes
    // is 1.48 hours and gives 1, 90 minutes gives 2. Years start at 360 days, and 900 / 360 = 2.5
    // rounds up to 3, where a 365-day year would give 2.
    const std::pair<double, std::string> cases[] = {
        { -100, "刚刚" }, // in the future
        { 0, "刚刚" },
        { 0.5, "刚刚" },
        { 1, "3分钟前" },
        { 30, "3分钟前" },
        { 179.9, "3分钟前" },
        { 180, "3分钟" },
        { 89 * minutes, "1小时" },
        { 90 * minutes, "2小时" }, // 1.5 rounds up
        { 29 * days, "29天" },
        { 2629742, "30天" },
        { 31 * days, "1月" },
        { 359 * days, "12月" },
        { 360 * days, "1年" },
        { 900 * days, "3年" },
    };
    for (const auto& [secondsAgo, text] : cases)
        EXPECT_EQ(dateDiff(Date::now().dateByAddingTimeInterval(-secondsAgo)), text) << secondsAgo << " s ago";
}

TEST_F(DateCategory, TextsAndParts)
{
    auto date = dateWithString("2024-03-05 15:04:09");
    ASSERT_TRUE(date);
    EXPECT_EQ(stringDate(*date), "2024-03-05 15:04:09");
    EXPECT_EQ(dateAmerican(*date), "Mar 05,2024");
    EXPECT_EQ(stringDateWithFormat(*date, "MM-dd HH:mm"), "03-05 15:04");
    EXPECT_EQ(year(*date), 2024);
    EXPECT_EQ(month(*date), 3);
    EXPECT_EQ(day(*date), 5);
    EXPECT_EQ(hour(*date), 3); // the 12-hour clock
    EXPECT_EQ(minute(*date), 4);
    EXPECT_EQ(seconds(*date), 9);
    EXPECT_EQ(now(), stringDate(Date::now()));

    // Text that cannot be read gives no date at all rather than some default one.
    EXPECT_EQ(dateWithString(""), std::nullopt);
    EXPECT_EQ(dateWithString("yesterday"), std::nullopt);
    // A pattern without a time gives midnight, and the day comes first here: 05/03 is 5 March.
    EXPECT_EQ(dateWithString_Format("05/03/2024", "dd/MM/yyyy"), dateWithString("2024-03-05 00:00:00"));
}

TEST(DateFormatterFactory, SharesFormattersUntilAMemoryWarning)
{
    auto& factory = DFDateFormatterFactory::sharedFactory();
    auto first = factory.dateFormatterWithFormat_andLocaleIdentifier("yyyy", "zh_CN");
    EXPECT_EQ(factory.dateFormatterWithFormat_andLocaleIdentifier("yyyy", "zh_CN"), first);
    // The locale is part of the key, not only the format.
    EXPECT_NE(factory.dateFormatterWithFormat_andLocaleIdentifier("yyyy", "en_US"), first);

    NSNotificationCenter::defaultCenter().postNotification(kApplicationMemoryWarningNotification);
    // `first` still holds the old formatter, so a new one cannot reuse its address and the
    // comparison is reliable.
    EXPECT_NE(factory.dateFormatterWithFormat_andLocaleIdentifier("yyyy", "zh_CN"), first);
}

TEST(DateFormatterFactory, KeepsAtMostFifteenFormatters)
{
    auto& factory = DFDateFormatterFactory::sharedFactory();
    auto oldest = factory.dateFormatterWithFormat_andLocaleIdentifier("'f0'", "x");
    // With 'f0' this makes 16 different formats, one over the limit, so the oldest has to be
    // dropped. The quoted text is literal in a date pattern; it merely makes the keys differ.
    for (int index = 1; index <= 15; ++index)
        factory.dateFormatterWithFormat_andLocaleIdentifier("'f" + std::to_string(index) + "'", "x");
    EXPECT_NE(factory.dateFormatterWithFormat_andLocaleIdentifier("'f0'", "x"), oldest);
}
