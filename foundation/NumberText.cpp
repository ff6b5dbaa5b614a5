/*
 * Formats doubles through snprintf, first into a small stack buffer and then, when that is too
 * short, into a string of the exact size.
 */
#include "foundation/NumberText.h"

#include <cstdio>

namespace {

std::string printed(const char* format, double value)
{
    char buffer[64];
    int length = std::snprintf(buffer, sizeof buffer, format, value);
    if (length < 0)
        return {};
    // snprintf answers the full length even when it cuts the text. With "%f", 1e300 needs 308
    // characters, so the second pass uses 309 bytes, and the ending zero is trimmed afterwards.
    if (static_cast<size_t>(length) < sizeof buffer)
        return std::string(buffer, static_cast<size_t>(length));
    std::string large(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(large.data(), large.size(), format, value);
    large.resize(static_cast<size_t>(length));
    return large;
}

} // namespace

std::string NumberText::fixed(double value)
{
    return printed("%f", value);
}

std::string NumberText::whole(double value)
{
    return printed("%.0f", value);
}
