/*
 * Builds query strings with percent-encoded names and values. getURL_queryParameters adds the "?"
 * by way of _queryStringWithBase_parameters_prefixed, which passes each name and value through
 * _encodeString.
 */
#include "shell/Analytics/ZRAURLHelper.h"

#include <cctype>
#include <string_view>

namespace {

bool passesUnescaped(unsigned char byte)
{
    return std::isalnum(byte) || std::string_view("-._~!*'()").find(static_cast<char>(byte)) != std::string_view::npos;
}

} // namespace

std::string ZRAURLHelper::getURL_queryParameters(const std::string& address, const Dictionary& parameters)
{
    if (parameters.empty())
        return address;
    return _queryStringWithBase_parameters_prefixed(address, parameters, true);
}

std::string ZRAURLHelper::_queryStringWithBase_parameters_prefixed(const std::string& base, const Dictionary& parameters, bool prefixed)
{
    std::string text = base;
    bool first = true;
    // With base "u", prefixed, and the pairs a = "1 2" and b = "x", the result is "u?a=1%202&b=x".
    for (const auto& [name, value] : parameters) {
        if (first)
            text += prefixed ? "?" : "";
        else
            text += "&";
        text += _encodeString(name) + "=" + _encodeString(value.stringValue());
        first = false;
    }
    return text;
}

std::string ZRAURLHelper::_encodeString(std::string_view text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string escaped;
    // The bytes are read as unsigned: a negative char would be invalid for isalnum and would index
    // hex out of range. "é" is the bytes C3 A9 and becomes "%C3%A9".
    for (unsigned char byte : text) {
        if (passesUnescaped(byte)) {
            escaped += static_cast<char>(byte);
            continue;
        }
        escaped += '%';
        escaped += hex[byte >> 4];
        escaped += hex[byte & 0x0f];
    }
    return escaped;
}
