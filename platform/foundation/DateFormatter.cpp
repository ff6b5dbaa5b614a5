/*
 * Writes and reads dates by a pattern of letters. Setting the format compiles it once into a list
 * of fields, each a letter with its repeat count or a piece of literal text, and both directions
 * walk that list. Writing splits the date into local components and appends field by field.
 * Reading moves one position through the text, gathers values in ParsedFields and builds the date
 * only when every field has matched and no text is left over.
 */
#include "platform/foundation/DateFormatter.h"

#include "platform/foundation/TextUtil.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

constexpr std::array<std::string_view, 12> kMonthNames = { "January", "February", "March", "April", "May", "June",
    "July", "August", "September", "October", "November", "December" };
constexpr std::array<std::string_view, 7> kWeekdayNames = { "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday",
    "Friday", "Saturday" };
// Letters outside this set are kept in the output as literal text.
constexpr std::string_view kSupportedLetters = "yYMLdEaHkhKmsSZz";
// Numbers longer than this are not read as one field (fractions excepted,
// whose extra digits are dropped).
constexpr size_t kMaxNumberDigits = 9;

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The width is a minimum and leaves out the sign: -5 at width 3 gives "-005", and 2024 at width 2
// stays "2024".
std::string padded(int64_t value, int width)
{
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

// Up to three letters give "Jan", four give "January", five or more give "J".
std::string_view nameOfLength(std::string_view name, int count)
{
    if (count <= 3)
        return name.substr(0, 3);
    if (count == 4)
        return name;
    return name.substr(0, 1);
}

// "+08:00" with `separator` ":", "+0800" with none; "+8" (or "+5:30") when
// `shortHours`.
std::string offsetText(int offset, std::string_view separator, bool shortHours)
{
    // The sign is written separately, so the division works on the magnitude: 19800 seconds are
    // 330 minutes, "+05:30" or, in short form, "+5:30".
    int minutes = std::abs(offset) / 60;
    std::string text(1, offset < 0 ? '-' : '+');
    if (shortHours) {
        text += std::to_string(minutes / 60);
        if (minutes % 60)
            text += ":" + padded(minutes % 60, 2);
        return text;
    }
    return text + padded(minutes / 60, 2) + std::string(separator) + padded(minutes % 60, 2);
}

// Tells whether a field is read as digits. The field before it depends on this too: it must then
// keep to its exact width. Month fields of three or more letters are names.
bool isNumeric(char letter, int count)
{
    if (letter == 'M' || letter == 'L')
        return count <= 2;
    return std::string_view("yYdHkhKmsS").find(letter) != std::string_view::npos;
}

// Index of the name (full or three-letter) at `at`, moving past it.
template<size_t N>
std::optional<int> readName(std::string_view text, size_t& at, const std::array<std::string_view, N>& names)
{
    // Length 0 stands for the full name. All full names are tried before the short ones; otherwise
    // "January" would match as "Jan" and leave "uary" behind.
    for (size_t length : { size_t(0), size_t(3) }) {
        for (size_t i = 0; i < N; ++i) {
            std::string_view name = length ? names[i].substr(0, length) : names[i];
            std::string_view candidate = text.substr(at, name.size());
            if (TextUtil::equalsIgnoringASCIICase(candidate, name)) {
                at += name.size();
                return static_cast<int>(i);
            }
        }
    }
    return std::nullopt;
}

int64_t expandTwoDigitYear(int64_t twoDigits, const TimeZone& zone)
{
    // Picks the year within the hundred that start 80 years ago. With 2024 as the current year the
    // window starts in 1944: 44 gives 1944, while 43 first gives 1943 and moves on to 2043.
    int64_t start = Calendar::components(Date::now(), zone).year - 80;
    int64_t year = start / 100 * 100 + twoDigits;
    return year < start ? year + 100 : year;
}

} // namespace

// What the text has given so far. An empty optional means the pattern had no such field, and
// dateFromString then fills in a default.
struct DateFormatter::ParsedFields {
    std::optional<int64_t> year;
    std::optional<int> month;
    std::optional<int> day;
    std::optional<int> hour24;
    // 0 to 11, with 12 o'clock stored as 0, so that adding 12 for PM is right at noon as well.
    std::optional<int> hour12;
    bool pm = false;
    std::optional<int> minute;
    std::optional<int> second;
    int nanosecond = 0;
    std::optional<int> offset;
};

DateFormatter::DateFormatter()
    : DateFormatter(std::string_view())
{
}

DateFormatter::DateFormatter(std::string_view format)
    : m_timeZone(TimeZone::local())
{
    setDateFormat(format);
}

void DateFormatter::setDateFormat(std::string_view format)
{
    // The text and its compiled fields must change together, since formatting and parsing look
    // only at the fields.
    m_format = std::string(format);
    m_fields = compile(format);
}

std::vector<DateFormatter::Field> DateFormatter::compile(std::string_view format)
{
    std::vector<Field> fields;
    // Joins neighbouring literal pieces into one field, starting a new one only at the beginning
    // or after a letter field.
    auto addLiteral = [&fields](std::string_view text) {
        if (fields.empty() || fields.back().letter != 0)
            fields.emplace_back();
        fields.back().literal += text;
    };
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (isAsciiLetter(c)) {
            // A run of one letter is one field: "yyyy-MM" compiles to y with count 4, the literal
            // "-" and M with count 2.
            size_t end = format.find_first_not_of(c, i);
            end = end == std::string_view::npos ? format.size() : end;
            if (kSupportedLetters.find(c) != std::string_view::npos)
                fields.push_back({ c, static_cast<int>(end - i), {} });
            else
                addLiteral(format.substr(i, end - i));
            i = end;
        } else if (c == '\'' && i + 1 < format.size() && format[i + 1] == '\'') {
            // Has to be tested before the lone quote, or the pair would open a quoted section.
            addLiteral("'");
            i += 2;
        } else if (c == '\'') {
            // Quoted text up to the next lone quote; '' inside is one quote.
            std::string quoted;
            // Starts after the opening quote. If no closing quote follows, the rest of the format
            // is literal.
            for (++i; i < format.size(); ++i) {
                if (format[i] != '\'') {
                    quoted += format[i];
                } else if (i + 1 < format.size() && format[i + 1] == '\'') {
                    quoted += '\'';
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
            addLiteral(quoted);
        } else {
            addLiteral(format.substr(i, 1));
            ++i;
        }
    }
    return fields;
}

std::string DateFormatter::stringFromDate(const Date& date) const
{
    DateComponents local = Calendar::components(date, m_timeZone);
    // Only the week-based year needs the day count; it is worked out once for all fields.
    int64_t days = Calendar::daysFromCivil(local.year, local.month, local.day);
    int offset = m_timeZone.secondsFromGMT(date.timeIntervalSince1970());
    std::string result;
    for (const auto& field : m_fields)
        appendField(result, field, local, days, offset);
    return result;
}

void DateFormatter::appendField(std::string& out, const Field& field, const DateComponents& local, int64_t days,
    int offset) const
{
    int count = field.count;
    switch (field.letter) {
    case 0:
        out += field.literal;
        break;
    case 'y':
        out += count == 2 ? padded(std::abs(local.year) % 100, 2) : padded(local.year, count);
        break;
    case 'Y': {
        // Differs from the calendar year around New Year: 2020-12-31 is written as 2021.
        int64_t year = Calendar::weekBasedYear(days);
        out += count == 2 ? padded(std::abs(year) % 100, 2) : padded(year, count);
        break;
    }
    case 'M':
    case 'L':
        out += count <= 2 ? padded(local.month, count) : std::string(nameOfLength(kMonthNames[local.month - 1], count));
        break;
    case 'd':
        out += padded(local.day, count);
        break;
    case 'E':
        out += nameOfLength(kWeekdayNames[local.weekday - 1], count);
        break;
    case 'a':
        out += local.hour < 12 ? "AM" : "PM";
        break;
    case 'H':
        out += padded(local.hour, count);
        break;
    case 'k':
        // Midnight is hour 24 in this numbering, which runs from 1 to 24.
        out += padded(local.hour == 0 ? 24 : local.hour, count);
        break;
    case 'h':
        // Runs from 1 to 12, so both midnight and noon show 12; 'K' below shows them as 0.
        out += padded(local.hour % 12 == 0 ? 12 : local.hour % 12, count);
        break;
    case 'K':
        out += padded(local.hour % 12, count);
        break;
    case 'm':
        out += padded(local.minute, count);
        break;
    case 's':
        out += padded(local.second, count);
        break;
    case 'S': {
        // Padding to nine digits first keeps leading zeros: 5 ms is "005000000", and "SSS" cuts it
        // to "005". Digits are cut off, not rounded, and a count above nine appends zeros.
        std::string digits = padded(local.nanosecond, 9);
        digits.resize(static_cast<size_t>(count), '0');
        out += digits;
        break;
    }
    case 'Z':
        if (count <= 3)
            out += offsetText(offset, "", false);
        else if (count == 4)
            out += offset == 0 ? "GMT" : "GMT" + offsetText(offset, ":", false);
        else
            out += offset == 0 ? "Z" : offsetText(offset, ":", false);
        break;
    case 'z':
        if (offset == 0)
            out += "GMT";
        else
            out += "GMT" + offsetText(offset, ":", count <= 3);
        break;
    }
}

std::optional<Date> DateFormatter::dateFromString(std::string_view text) const
{
    ParsedFields parsed;
    size_t at = 0;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        // Looks one field ahead, because digits that run straight into another number can only be
        // split by width.
        bool nextIsNumeric = i + 1 < m_fields.size() && isNumeric(m_fields[i + 1].letter, m_fields[i + 1].count);
        if (!readField(text, at, m_fields[i], nextIsNumeric, parsed))
            return std::nullopt;
    }
    // Trailing text makes the whole input invalid.
    if (at != text.size())
        return std::nullopt;

    DateComponents components;
    // The default year is a leap year, so 29 February is accepted by a pattern without a year.
    components.year = parsed.year.value_or(2000);
    components.month = parsed.month.value_or(1);
    components.day = parsed.day.value_or(1);
    // Can be checked only now that year and month are known. Without it, 31 April would carry over
    // to 1 May.
    if (components.day > Calendar::daysInMonth(components.year, components.month))
        return std::nullopt;
    // A 12-hour field takes precedence over a 24-hour one, and without an AM/PM marker it counts
    // as morning.
    if (parsed.hour12)
        components.hour = *parsed.hour12 + (parsed.pm ? 12 : 0);
    else
        components.hour = parsed.hour24.value_or(0);
    components.minute = parsed.minute.value_or(0);
    components.second = parsed.second.value_or(0);
    components.nanosecond = parsed.nanosecond;
    // An offset given in the text overrides the formatter's own zone.
    if (parsed.offset)
        return Calendar::dateFromComponents(components, TimeZone::withSecondsFromGMT(*parsed.offset));
    return Calendar::dateFromComponents(components, m_timeZone);
}

// Reads one field at `at` and moves past it. After a failure the position and the parsed values
// may be partly changed, so the caller must drop them, as dateFromString does.
bool DateFormatter::readField(std::string_view text, size_t& at, const Field& field, bool nextIsNumeric,
    ParsedFields& parsed) const
{
    if (field.letter == 0) {
        if (!text.substr(at).starts_with(field.literal))
            return false;
        at += field.literal.size();
        return true;
    }

    if (isNumeric(field.letter, field.count)) {
        // A number directly followed by another takes exactly its width
        // ("yyyyMMdd"); otherwise it takes the digits that are there.
        auto count = static_cast<size_t>(field.count);
        bool isLong = field.letter == 'y' || field.letter == 'S';
        size_t minDigits = nextIsNumeric ? count : 1;
        // A count of one still allows two digits, so "d" reads "15" whole; years and fractions may
        // take nine or more.
        size_t maxDigits = nextIsNumeric ? count : std::max(count, isLong ? kMaxNumberDigits : 2);
        size_t start = at;
        while (at < text.size() && at - start < maxDigits && isDigit(text[at]))
            ++at;
        std::string_view digits = text.substr(start, at - start);
        if (digits.size() < minDigits)
            return false;
        if (field.letter == 'S') {
            // The digits are a fraction, so zeros go on the right: "5" becomes 500000000
            // nanoseconds, half a second.
            std::string nanos(digits.substr(0, 9));
            nanos.resize(9, '0');
            parsed.nanosecond = std::stoi(nanos);
            return true;
        }
        // A long run of pattern letters can let more digits through. Nine at most keeps the value
        // within int, so the casts below lose nothing.
        if (digits.size() > kMaxNumberDigits)
            return false;
        int64_t value = std::stoll(std::string(digits));
        auto inRange = [value](int low, int high) { return value >= low && value <= high; };
        switch (field.letter) {
        case 'y':
            // Only exactly two digits are expanded: "yy" reads "24" as a year near today but
            // "2024" as it stands.
            parsed.year = field.count == 2 && digits.size() == 2 ? expandTwoDigitYear(value, m_timeZone) : value;
            return true;
        case 'M':
        case 'L':
            parsed.month = static_cast<int>(value);
            return inRange(1, 12);
        case 'd':
            parsed.day = static_cast<int>(value);
            return inRange(1, 31);
        case 'H':
            parsed.hour24 = static_cast<int>(value);
            return inRange(0, 23);
        case 'k':
            // Hour 24 is midnight and becomes 0.
            parsed.hour24 = static_cast<int>(value % 24);
            return inRange(1, 24);
        case 'h':
            parsed.hour12 = static_cast<int>(value % 12);
            return inRange(1, 12);
        case 'K':
            parsed.hour12 = static_cast<int>(value);
            return inRange(0, 11);
        case 'm':
            parsed.minute = static_cast<int>(value);
            return inRange(0, 59);
        case 's':
            parsed.second = static_cast<int>(value);
            return inRange(0, 59);
        default:
            // 'Y': the week-based year does not name a day on its own.
            return false;
        }
    }

    switch (field.letter) {
    case 'M':
    case 'L': {
        auto month = readName(text, at, kMonthNames);
        if (month)
            parsed.month = *month + 1;
        return month.has_value();
    }
    case 'E':
        // The name must be a weekday but is neither stored nor compared with the date.
        return readName(text, at, kWeekdayNames).has_value();
    case 'a': {
        std::string_view marker = text.substr(at, 2);
        if (!TextUtil::equalsIgnoringASCIICase(marker, "AM") && !TextUtil::equalsIgnoringASCIICase(marker, "PM"))
            return false;
        // Both spellings were checked above, so anything but PM is AM here.
        parsed.pm = TextUtil::equalsIgnoringASCIICase(marker, "PM");
        at += 2;
        return true;
    }
    case 'Z':
    case 'z':
        // The letter count plays no part in reading: every 'Z' or 'z' field goes through the same
        // offset reader.
        parsed.offset = TimeZone::readGMTOffset(text, at);
        return parsed.offset.has_value();
    }
    return false;
}
