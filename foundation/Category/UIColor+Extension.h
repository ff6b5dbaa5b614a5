#pragma once

#include "platform/ui/UIColor.h"

#include <optional>
#include <string>
#include <string_view>

// Colours from the hex texts of designs and server data, and back.

// "#" characters are dropped; 3 (RGB), 4 (ARGB), 6 (RRGGBB) or 8
// (AARRGGBB) hex digits remain, a single digit standing for a doubled one.
// Nothing for any other length.
std::optional<UIColor> colorWithHexString(std::string_view hex);
// A colour the code itself names in hex ("#48423c"); black for a text that
// is not one.
UIColor colorWithHex(std::string_view hex);
// One component of upper-case hex text: the digits at `start` (1 or 2 of
// them) over 255; digits that are not hex read as 0. `component` (0-3)
// only has to be in range.
double colorComponentFrom_start_length_Case(std::string_view hex, size_t start, size_t length, int component);
// "[r,g,b,a]": red, green and blue times 255 as whole numbers, alpha with six
// decimals; "" for no colour.
std::string stringWithColor(const std::optional<UIColor>& color);
