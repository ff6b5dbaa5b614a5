#pragma once

// A range of a text or a list: where it starts and how long it is. Text
// ranges count UTF-16 units, as the platform's do (see TextUtil).
struct NSRange {
    unsigned long location { 0 };
    unsigned long length { 0 };

    unsigned long end() const { return location + length; }
    bool operator==(const NSRange&) const = default;
};

constexpr NSRange NSMakeRange(unsigned long location, unsigned long length)
{
    return { location, length };
}
