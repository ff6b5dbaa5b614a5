#pragma once

#include "platform/foundation/Calendar.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/TimeZone.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Formats and parses dates with the platform's (Unicode) pattern letters in
// the Gregorian calendar. Names are always the fixed POSIX English ones
// ("Jan", "Monday", "AM"), whatever locale a caller has in mind.
//
//   y    calendar year ("yy": last two digits; otherwise at least as many
//        digits as letters)
//   Y    week-based year (weeks from Sunday; week 1 holds 1 January), so
//        2020-12-31 is 2021 with "YYYY" and 2020 with "yyyy"; formatting only
//   M L  month: 1, 01, Jan, January, J
//   d    day of the month
//   E    weekday: Mon (1 to 3 letters), Monday (4), M (5)
//   a    AM / PM
//   H k  hour 0-23 / 1-24       h K  hour 1-12 / 0-11
//   m s  minute, second
//   S    fraction of the second, truncated to as many digits as letters
//   Z    +0800 (1 to 3), GMT+08:00 (4), +08:00 or Z (5)
//   z    GMT+8 (1 to 3), GMT+08:00 (4)
//
// Other ASCII letters are not supported and stand for themselves. Text in
// single quotes is literal ('T'; '' is one quote), as is everything that is
// not an ASCII letter, Chinese text included ("yyyy年M月d日").
//
// Parsing is strict: the whole text must match the pattern and numbers must
// be in range (no 30 February). Month and weekday names match in full or in
// three letters, without regard to case. A number directly followed by
// another takes exactly its pattern's width ("yyyyMMdd"). Two-digit "yy"
// years fall within 80 years before and 20 after now. Fields that the
// pattern lacks are taken from 2000-01-01 00:00:00, as the platform does; a
// weekday is read but not checked; a parsed zone offset wins over the
// formatter's time zone.
//
// Fractions of a second are kept to the microsecond (see DateComponents).
//
// A formatter is not locked: one thread at a time may use it (sharing it
// between threads needs the caller's lock), but its const methods touch no
// shared state.
class DateFormatter {
public:
    DateFormatter();
    explicit DateFormatter(std::string_view format);

    const std::string& dateFormat() const { return m_format; }
    void setDateFormat(std::string_view format);
    // The zone of the TZ environment variable when the formatter was made,
    // unless set.
    const TimeZone& timeZone() const { return m_timeZone; }
    void setTimeZone(TimeZone zone) { m_timeZone = std::move(zone); }

    std::string stringFromDate(const Date& date) const;
    std::optional<Date> dateFromString(std::string_view text) const;

private:
    struct Field {
        char letter = 0; // 0 for literal text
        int count = 0;
        std::string literal;
    };
    struct ParsedFields;

    static std::vector<Field> compile(std::string_view format);
    void appendField(std::string& out, const Field& field, const DateComponents& local, int64_t days,
        int offset) const;
    bool readField(std::string_view text, size_t& at, const Field& field, bool nextIsNumeric,
        ParsedFields& parsed) const;

    std::string m_format;
    std::vector<Field> m_fields;
    TimeZone m_timeZone;
};
