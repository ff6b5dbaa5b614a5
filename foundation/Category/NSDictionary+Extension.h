#pragma once

#include "platform/foundation/Value.h"

#include <optional>
#include <string>
#include <vector>

// The keys ordered by the whole number each begins with, smallest first;
// keys without a leading number count as 0 and keep their order among
// themselves.
std::vector<std::string> allKeysSorted(const Dictionary& dictionary);
// The values in key order.
Array allValuesSorted(const Dictionary& dictionary);
// The last key whose value equals `value`.
std::optional<std::string> keyForValue(const Dictionary& dictionary, const Value& value);
