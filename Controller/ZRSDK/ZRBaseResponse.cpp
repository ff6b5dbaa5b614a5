/*
 * Reads single keys of a JSON object for the answer models, replacing unusable values with
 * defaults instead of failing.
 */
#include "Controller/ZRSDK/ZRBaseResponse.h"

int32_t ZRBaseResponse::getIntValueFromDict_Key(const Value& dict, std::string_view key)
{
    const Value& value = dict[key];
    // The -1 keeps an absent count apart from a real 0.
    return value.isNull() ? -1 : value.intValue();
}

int64_t ZRBaseResponse::getLongValueFromDict_Key(const Value& dict, std::string_view key)
{
    const Value& value = dict[key];
    // Unlike the int reader, this one takes no numeric text: "12" gives 0.
    return value.isNumber() ? value.longLongValue() : 0;
}

bool ZRBaseResponse::getBoolValueFromDict_Key(const Value& dict, std::string_view key)
{
    return dict[key].boolValue();
}

std::optional<std::string> ZRBaseResponse::getStringValueFromDict_Key(const Value& dict, std::string_view key)
{
    const Value& value = dict[key];
    if (!value.isString())
        return std::nullopt;
    return value.stringValue();
}
