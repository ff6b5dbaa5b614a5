#pragma once

#include "platform/foundation/Value.h"

#include <cstddef>
#include <string_view>

inline constexpr size_t NSNotFound = static_cast<size_t>(-1);

// Null when the array is empty.
const Value& firstObject(const Array& array);
// Whether an element is the text (elements of other kinds never are).
bool containsString(const Array& array, std::string_view text);
// The index of the first element that is the text, or NSNotFound.
size_t indexOfString(const Array& array, std::string_view text);
// Null when the index is not below the count.
const Value& safeObjectAtIndex(const Array& array, size_t index);
