/*
 * Wraps GLib time zones and reads GMT offsets from text. Each factory pairs a GTimeZone with a
 * name in a shared, constant Zone. withName() first tries the name as a fixed offset through
 * readGMTOffset() and only then asks GLib for an identifier. The conversions both find the
 * interval of the rules that applies to a time and use that interval's offset.
 */
#include "platform/foundation/TimeZone.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glib.h>

// Owns one reference to `rules`, given up in the destructor; a copy would release it twice, so
// copying is deleted.
struct TimeZone::Zone {
    Zone(GTimeZone* rules, std::string name)
        : rules(rules)
        , name(std::move(name))
    {
    }
    Zone(const Zone&) = delete;
    Zone& operator=(const Zone&) = delete;
    ~Zone() { g_time_zone_unref(rules); }

    GTimeZone* rules;
    std::string name;
};

namespace {

constexpr int kMaxOffset = 18 * 3600;

bool isZoneDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Up to `maxDigits` digits at `at`; moves past them.
int readDigits(std::string_view text, size_t& at, size_t maxDigits, size_t& count)
{
    int value = 0;
    count = 0;
    while (count < maxDigits && at < text.size() && isZoneDigit(text[at])) {
        // Cannot overflow as long as callers ask for few digits; here they ask for two.
        value = value * 10 + (text[at] - '0');
        ++at;
        ++count;
    }
    return value;
}

std::string offsetName(int seconds)
{
    // Works in whole minutes, dropping leftover seconds from the name: -19800 gives 330 and
    // "GMT-0530".
    int magnitude = std::abs(seconds) / 60;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "GMT%c%02d%02d", seconds < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
    return buffer;
}

// Names that GLib would read as a file path rather than a zone name.
bool looksLikePath(std::string_view name)
{
    return name.starts_with('/') || name.find("..") != std::string_view::npos
        || name.find('\0') != std::string_view::npos;
}

bool looksLikeOffset(std::string_view name)
{
    return name.starts_with("GMT") || name.starts_with("UTC") || name.starts_with('+') || name.starts_with('-');
}

} // namespace

TimeZone::TimeZone(std::shared_ptr<const Zone> zone)
    : m_zone(std::move(zone))
{
}

TimeZone TimeZone::local()
{
    GTimeZone* rules = g_time_zone_new_local();
    // The identifier belongs to `rules`, so the name is kept as a copy.
    std::string name = g_time_zone_get_identifier(rules);
    return TimeZone(std::make_shared<const Zone>(rules, std::move(name)));
}

TimeZone TimeZone::utc()
{
    return TimeZone(std::make_shared<const Zone>(g_time_zone_new_utc(), "GMT"));
}

TimeZone TimeZone::withSecondsFromGMT(int seconds)
{
    seconds = std::clamp(seconds, -kMaxOffset, kMaxOffset);
    return TimeZone(std::make_shared<const Zone>(g_time_zone_new_offset(seconds), offsetName(seconds)));
}

std::optional<TimeZone> TimeZone::withName(std::string_view name)
{
    if (name.empty() || looksLikePath(name))
        return std::nullopt;
    size_t end = 0;
    // The offset must use up the whole name: "GMT+8" gives 28800 and keeps its spelling as the
    // name, while "GMT+8x" ends early and is refused below.
    if (auto seconds = readGMTOffset(name, end); seconds && end == name.size())
        return TimeZone(std::make_shared<const Zone>(g_time_zone_new_offset(*seconds), std::string(name)));
    // A broken offset is not handed on: GLib would read it as a POSIX rule,
    // with the opposite sign.
    if (looksLikeOffset(name))
        return std::nullopt;
    // The temporary string supplies the terminating null that a string_view need not have.
    GTimeZone* rules = g_time_zone_new_identifier(std::string(name).c_str());
    if (!rules)
        return std::nullopt;
    return TimeZone(std::make_shared<const Zone>(rules, std::string(name)));
}

// Reads "Z", "GMT" or "UTC" with or without a signed offset, or a signed offset alone. `offset`
// moves past the text read on success and stays put on failure, so a caller can try something else
// there. It must not lie beyond the end of the text, where substr() throws.
std::optional<int> TimeZone::readGMTOffset(std::string_view text, size_t& offset)
{
    size_t at = offset;
    std::string_view rest = text.substr(at);
    if (rest.starts_with('Z')) {
        offset = at + 1;
        return 0;
    }
    bool prefixed = rest.starts_with("GMT") || rest.starts_with("UTC");
    if (prefixed)
        at += 3;
    if (at >= text.size() || (text[at] != '+' && text[at] != '-')) {
        if (!prefixed)
            return std::nullopt;
        offset = at;
        return 0;
    }
    int sign = text[at] == '-' ? -1 : 1;
    ++at;
    size_t hourDigits = 0;
    int hours = readDigits(text, at, 2, hourDigits);
    if (hourDigits == 0)
        return std::nullopt;
    int minutes = 0;
    size_t minuteDigits = 0;
    // A colon is taken only with two digits after it: "+8:30" gives 30600, while "+8:" gives 28800
    // and leaves the colon unread.
    if (at + 2 < text.size() && text[at] == ':' && isZoneDigit(text[at + 1]) && isZoneDigit(text[at + 2])) {
        ++at;
        minutes = readDigits(text, at, 2, minuteDigits);
    } else if (hourDigits == 2 && at + 1 < text.size() && isZoneDigit(text[at]) && isZoneDigit(text[at + 1])) {
        // The compact form needs two hour digits: "+0530" gives 19800, but "+830" reads as 83
        // hours and fails the limit below.
        minutes = readDigits(text, at, 2, minuteDigits);
    }
    int seconds = hours * 3600 + minutes * 60;
    // Minutes of 60 or more are refused, not carried over. "+18:00" is exactly the limit and
    // passes; "+18:01" gives 64860 and does not.
    if (minutes >= 60 || seconds > kMaxOffset)
        return std::nullopt;
    offset = at;
    return sign * seconds;
}

const std::string& TimeZone::name() const
{
    return m_zone->name;
}

int TimeZone::secondsFromGMT(double secondsSince1970) const
{
    // Far beyond any rule; keeps the conversion to an integer defined.
    constexpr double limit = 1e15;
    // NaN would pass through clamp() and make the integer conversion undefined, so it is read as
    // 0.
    double clamped = std::isnan(secondsSince1970) ? 0 : std::clamp(secondsSince1970, -limit, limit);
    // Rounds down so that times before 1970 fall in the right second: -0.5 belongs to second -1.
    auto instant = static_cast<gint64>(std::floor(clamped));
    int interval = g_time_zone_find_interval(m_zone->rules, G_TIME_TYPE_UNIVERSAL, instant);
    return g_time_zone_get_offset(m_zone->rules, interval);
}

int64_t TimeZone::instantOfLocalTime(int64_t localSeconds) const
{
    gint64 adjusted = localSeconds;
    // GLib may change `adjusted`: a local time skipped by a clock change moves to the end of the
    // gap. One that occurs twice is taken as standard time.
    int interval = g_time_zone_adjust_time(m_zone->rules, G_TIME_TYPE_STANDARD, &adjusted);
    // Local time is ahead of universal time by the offset, so at UTC+8 local second 28800 is
    // instant 0.
    return adjusted - g_time_zone_get_offset(m_zone->rules, interval);
}
