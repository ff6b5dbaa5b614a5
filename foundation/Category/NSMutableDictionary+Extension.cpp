/*
 * Stores numbers in a dictionary as text, with floats going through the double version.
 */
#include "foundation/Category/NSMutableDictionary+Extension.h"

#include "foundation/NumberText.h"

void setInt_forKey(Dictionary& dictionary, int value, std::string key)
{
    dictionary.set(std::move(key), std::to_string(value));
}

void setFloat_forKey(Dictionary& dictionary, float value, std::string key)
{
    // Widening keeps the float's rounding error: 1234.1f is stored as "1234.099976".
    setDouble_forKey(dictionary, value, std::move(key));
}

void setDouble_forKey(Dictionary& dictionary, double value, std::string key)
{
    dictionary.set(std::move(key), NumberText::fixed(value));
}
