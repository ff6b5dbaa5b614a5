/*
 * Thin wrappers that send all writing through JSONStringWithOption() and all reading through the
 * null-on-failure parser.
 */
#include "foundation/Category/NSObject+JSONParse.h"

#include "platform/foundation/JSON.h"

std::optional<std::string> JSONStringWithOption(const Value& value, int option)
{
    // Any option other than 1 gives compact text.
    return JSON::write(value, option == 1);
}

std::optional<std::string> parseJSONString(const Value& value)
{
    return JSONStringWithOption(value, 1);
}

std::optional<std::string> JSONStringRepresentation(const Value& value)
{
    return JSONStringWithOption(value, 0);
}

Value JSONObject(std::string_view text)
{
    // A null result may also come from the valid JSON text "null".
    return JSON::parseOrNull(text);
}

Value JSONData(ByteView data)
{
    return JSON::parseOrNull(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}
