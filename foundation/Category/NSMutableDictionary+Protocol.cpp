/*
 * Stores a time as whole-number text, so 12.7 becomes "13".
 */
#include "foundation/Category/NSMutableDictionary+Protocol.h"

#include "foundation/NumberText.h"

void setTimeStamp_forKey(Dictionary& dictionary, double timeStamp, std::string key)
{
    dictionary.set(std::move(key), NumberText::whole(timeStamp));
}
