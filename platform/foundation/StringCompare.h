#pragma once

#include <string_view>

// Orderings of texts as the platform's string comparison options give them.
class StringCompare {
public:
    // Case-insensitive numeric comparison: ASCII letter case ignored, runs
    // of digits compared by their value ("k2" before "k10"). True when `a`
    // comes first.
    static bool lessIgnoringCaseNumeric(std::string_view a, std::string_view b);
};
