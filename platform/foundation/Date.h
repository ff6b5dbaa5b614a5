#pragma once

#include <compare>

// A moment in time: seconds since 1970-01-01 00:00 UTC. The current moment
// comes from Clock::current(), so tests that install a TestClock see their
// own dates.
class Date {
public:
    Date() = default;
    explicit Date(double secondsSince1970)
        : m_seconds(secondsSince1970)
    {
    }

    static Date now();
    static Date dateWithTimeIntervalSinceNow(double seconds) { return now().dateByAddingTimeInterval(seconds); }

    double timeIntervalSince1970() const { return m_seconds; }
    double timeIntervalSinceDate(const Date& other) const { return m_seconds - other.m_seconds; }
    // Negative for a moment in the past.
    double timeIntervalSinceNow() const { return timeIntervalSinceDate(now()); }
    Date dateByAddingTimeInterval(double seconds) const { return Date(m_seconds + seconds); }

    auto operator<=>(const Date&) const = default;

private:
    double m_seconds = 0;
};
