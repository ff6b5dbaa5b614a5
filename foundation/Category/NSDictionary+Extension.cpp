/*
 * Lists a dictionary's keys and values and looks up a key by its value.
 */
#include "foundation/Category/NSDictionary+Extension.h"

#include <algorithm>

std::vector<std::string> allKeysSorted(const Dictionary& dictionary)
{
    std::vector<std::string> keys = dictionary.keys();
    // Compares as numbers, so "9" comes before "10", which text order would reverse.
    std::stable_sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
        return Value(a).longValue() < Value(b).longValue();
    });
    return keys;
}

// Follows the dictionary's own order, not that of allKeysSorted(), so the two lists must not be
// paired by index.
Array allValuesSorted(const Dictionary& dictionary)
{
    Array values;
    values.reserve(dictionary.size());
    for (const auto& [key, value] : dictionary)
        values.push_back(value);
    return values;
}

std::optional<std::string> keyForValue(const Dictionary& dictionary, const Value& value)
{
    std::optional<std::string> found;
    // Runs to the end without stopping, so a later match replaces an earlier one.
    for (const auto& [key, candidate] : dictionary) {
        if (candidate == value)
            found = key;
    }
    return found;
}
