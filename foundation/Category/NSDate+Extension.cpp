/*
 * Turns dates into texts and back through formatters from one shared factory. The single-number
 * getters also go through text: they format one field and read it back as an int. dateDiff() works
 * on elapsed seconds instead and uses no formatter.
 */
#include "foundation/Category/NSDate+Extension.h"

#include "foundation/DFDateFormatterFactory.h"

#include <cmath>

namespace {

constexpr const char* kStandardFormat = "yyyy-MM-dd HH:mm:ss";

// Reads the field as decimal, so "05" gives 5.
int formattedNumber(const Date& date, std::string_view format)
{
    std::string text = stringDateWithFormat(date, format);
    return std::atoi(text.c_str());
}

std::string countText(double count, const char* unit)
{
    return std::to_string(static_cast<long long>(std::round(count))) + unit;
}

} // namespace

std::string now()
{
    return stringDate(Date::now());
}

std::optional<Date> dateWithString(std::string_view text)
{
    return dateWithString_Format(text, kStandardFormat);
}

std::optional<Date> dateWithString_Format(std::string_view text, std::string_view format)
{
    if (text.empty())
        return std::nullopt;
    return DFDateFormatterFactory::sharedFactory().dateFormatterWithFormat(format)->dateFromString(text);
}

std::string stringDate(const Date& date)
{
    return stringDateWithFormat(date, kStandardFormat);
}

std::string stringDateWithFormat(const Date& date, std::string_view format)
{
    return DFDateFormatterFactory::sharedFactory().dateFormatterWithFormat(format)->stringFromDate(date);
}

std::string dateAmerican(const Date& date)
{
    // The fixed locale keeps the month names English whatever the user's language is.
    auto formatter = DFDateFormatterFactory::sharedFactory().dateFormatterWithFormat_andLocaleIdentifier("MMM dd,yyyy", "en-US");
    return formatter->stringFromDate(date);
}

int year(const Date& date) { return formattedNumber(date, "yyyy"); }
int month(const Date& date) { return formattedNumber(date, "MM"); }
int day(const Date& date) { return formattedNumber(date, "dd"); }
// Lower-case "hh" is the 12-hour field, so 15:00 gives 3. Case also separates "MM" (month) from
// "mm" (minute).
int hour(const Date& date) { return formattedNumber(date, "hh"); }
int minute(const Date& date) { return formattedNumber(date, "mm"); }
int seconds(const Date& date) { return formattedNumber(date, "ss"); }

// The limits are tested in rising order, and each branch relies on the earlier ones having failed.
// Rounding can reach the next unit's size: 3599 seconds gives 60 minutes, and 5400 seconds gives 2
// hours.
std::string dateDiff(const Date& date)
{
    double ago = -date.timeIntervalSinceNow();
    if (ago < 1)
        return "刚刚";
    if (ago < 180)
        return "3分钟前";
    if (ago < 3600)
        return countText(ago / 60, "分钟");
    if (ago < 86400)
        return countText(ago / 3600, "小时");
    if (ago < 2629743)
        return countText(ago / 86400, "天");
    // This branch starts at 2629743 seconds but divides by 2592000; the smallest quotient is about
    // 1.01, which rounds to 1.
    if (ago < 31104000)
        return countText(ago / 2592000, "月");
    return countText(ago / 31104000, "年");
}
