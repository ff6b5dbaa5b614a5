#pragma once

#include "platform/foundation/Date.h"

#include <optional>
#include <string>
#include <string_view>

// Date texts through the shared formatter cache, in the local time zone.

// The current date as "yyyy-MM-dd HH:mm:ss".
std::string now();
// Nothing for an empty text or one that does not parse.
std::optional<Date> dateWithString(std::string_view text);
std::optional<Date> dateWithString_Format(std::string_view text, std::string_view format);

std::string stringDate(const Date& date);
std::string stringDateWithFormat(const Date& date, std::string_view format);
// "MMM dd,yyyy" in English ("Mar 05,2024").
std::string dateAmerican(const Date& date);

int year(const Date& date);
int month(const Date& date);
int day(const Date& date);
// On the 12-hour clock: 1 to 12.
int hour(const Date& date);
int minute(const Date& date);
int seconds(const Date& date);

// How long ago the date was: "刚刚" (under a second, or in the future),
// "3分钟前" (under three minutes), then bare counts of minutes, hours, days,
// 30-day months and 360-day years, rounded half away from zero.
std::string dateDiff(const Date& date);
