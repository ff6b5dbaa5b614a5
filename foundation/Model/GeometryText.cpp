/*
 * Turns sizes, points, rects and transforms into text and back. Writers format each component
 * through number() and join the results, with the rect built from the point and size writers.
 * Readers run numbersIn() with the count their type needs and hand the array over by position, so
 * both directions must keep the same component order. No state is shared between calls.
 */
#include "foundation/Model/GeometryText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {

std::string number(double value)
{
    // Negative zero also equals 0, so it is written as "0" and not "-0".
    if (value == 0)
        return "0";
    char buffer[32];
    // Without a format argument to_chars gives the shortest text that reads back to the same
    // double, so 0.1 stays "0.1".
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc())
        return "0";
    return std::string(buffer, end);
}

template<size_t Count>
std::array<double, Count> numbersIn(std::string_view text)
{
    std::array<double, Count> numbers {};
    size_t found = 0;
    size_t at = 0;
    while (found < Count && at < text.size()) {
        char c = text[at];
        bool starts = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
        if (!starts) {
            ++at;
            continue;
        }
        // from_chars rejects a leading plus, so the scan starts behind it; a minus it reads
        // itself.
        const char* begin = text.data() + at + (c == '+' ? 1 : 0);
        double value = 0;
        auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
        if (error == std::errc() && std::isfinite(value))
            numbers[found++] = value;
        // A lone "-" leaves end where it began, so the scan moves one character on; otherwise the
        // loop would never finish.
        at = end > text.data() + at ? static_cast<size_t>(end - text.data()) : at + 1;
    }
    return numbers;
}

} // namespace

std::string GeometryText::stringFromSize(const CGSize& size)
{
    return "{" + number(size.width) + ", " + number(size.height) + "}";
}

std::string GeometryText::stringFromPoint(const CGPoint& point)
{
    return "{" + number(point.x) + ", " + number(point.y) + "}";
}

std::string GeometryText::stringFromRect(const CGRect& rect)
{
    return "{" + stringFromPoint(rect.origin) + ", " + stringFromSize(rect.size) + "}";
}

std::string GeometryText::stringFromAffineTransform(const CGAffineTransform& t)
{
    return "[" + number(t.a) + ", " + number(t.b) + ", " + number(t.c) + ", " + number(t.d) + ", " + number(t.tx) + ", "
        + number(t.ty) + "]";
}

CGSize GeometryText::sizeFromString(std::string_view text)
{
    auto n = numbersIn<2>(text);
    return CGSizeMake(n[0], n[1]);
}

CGPoint GeometryText::pointFromString(std::string_view text)
{
    auto n = numbersIn<2>(text);
    return CGPointMake(n[0], n[1]);
}

CGRect GeometryText::rectFromString(std::string_view text)
{
    auto n = numbersIn<4>(text);
    return CGRectMake(n[0], n[1], n[2], n[3]);
}

CGAffineTransform GeometryText::affineTransformFromString(std::string_view text)
{
    auto n = numbersIn<6>(text);
    return CGAffineTransformMake(n[0], n[1], n[2], n[3], n[4], n[5]);
}
