/*
 * Copies the format piece by piece, putting the next value where each "%@" stood; the search runs
 * over the format, not over the result.
 */
#include "platform/foundation/StringFormat.h"

std::string StringFormat::withObjects(std::string_view format, std::initializer_list<std::string_view> values)
{
    std::string result;
    auto value = values.begin();
    size_t start = 0;
    for (;;) {
        size_t found = format.find("%@", start);
        if (found == std::string_view::npos)
            break;
        result.append(format.substr(start, found - start));
        // Values left over after the last marker are ignored.
        if (value != values.end())
            result.append(*value++);
        start = found + 2;
    }
    result.append(format.substr(start));
    return result;
}
