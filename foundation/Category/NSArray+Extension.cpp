/*
 * Lookups in arrays of mixed values that answer a bad index with null and a missing text with
 * NSNotFound. NSNotFound is the largest size_t, so passing it on to safeObjectAtIndex gives null.
 */
#include "foundation/Category/NSArray+Extension.h"

const Value& firstObject(const Array& array)
{
    return safeObjectAtIndex(array, 0);
}

bool containsString(const Array& array, std::string_view text)
{
    return indexOfString(array, text) != NSNotFound;
}

size_t indexOfString(const Array& array, std::string_view text)
{
    for (size_t index = 0; index < array.size(); ++index) {
        if (array[index].isString() && array[index].asString() == text)
            return index;
    }
    return NSNotFound;
}

const Value& safeObjectAtIndex(const Array& array, size_t index)
{
    // The reference points into the array and is good only until the array changes.
    return index < array.size() ? array[index] : Value::null();
}
