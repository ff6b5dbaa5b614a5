#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// A time zone: a region of the time zone database ("Asia/Shanghai") or a
// fixed offset from GMT. Offsets are east-positive as the platform writes
// them: "GMT+8" is eight hours ahead of GMT (unlike POSIX TZ strings). The
// rules come from GLib's reading of the system's tzdata, which is safe to use
// from any thread and never touches the process's TZ. Copies share the rules.
class TimeZone {
public:
    // The zone named by the TZ environment variable, else the system's.
    static TimeZone local();
    static TimeZone utc();
    // Named "GMT+0800" and so on.
    static TimeZone withSecondsFromGMT(int seconds);
    // A database name ("Asia/Shanghai", "UTC") or a GMT offset ("GMT",
    // "GMT+8", "GMT+08:00", "GMT-0530", "+08:00"); nullopt when unknown.
    static std::optional<TimeZone> withName(std::string_view name);

    // Reads an offset from GMT at `offset` in `text` and moves past it:
    // "Z", "GMT" or "UTC" (zero unless an offset follows), or a sign, one or
    // two hour digits and optionally minutes ("+8", "+0800", "-05:30").
    // Offsets beyond 18 hours are refused.
    static std::optional<int> readGMTOffset(std::string_view text, size_t& offset);

    const std::string& name() const;
    int secondsFromGMT(double secondsSince1970) const;
    // The moment at which clocks in this zone show `localSeconds` (a
    // wall-clock reading counted like seconds since 1970). A reading that
    // the zone skips (a daylight-saving gap) moves to the end of the gap; one
    // it shows twice takes the standard-time reading.
    int64_t instantOfLocalTime(int64_t localSeconds) const;

private:
    struct Zone;
    explicit TimeZone(std::shared_ptr<const Zone> zone);

    std::shared_ptr<const Zone> m_zone;
};
