/*
 * Takes the first locale variable that is set and not empty, cuts off its encoding and modifier,
 * and otherwise gives a fixed name.
 */
#include "platform/foundation/NSLocale.h"

#include <cstdlib>
#include <string_view>

std::string NSLocale::currentLocaleIdentifier()
{
    for (const char* variable : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const char* value = std::getenv(variable);
        if (!value || !*value)
            continue;
        std::string_view name(value);
        name = name.substr(0, name.find_first_of(".@"));
        // The first variable set decides: LC_ALL=C ends the search even when LANG names a
        // language.
        if (name.empty() || name == "C" || name == "POSIX")
            break;
        return std::string(name);
    }
    return "en_US_POSIX";
}
