#pragma once

#include <optional>
#include <string>
#include <string_view>

// The GB18030 encoding, in which the system counts the length limits of user
// input and shared texts: ASCII takes 1 byte, CJK characters 2, characters
// outside the Basic Multilingual Plane (emoji) 4. Conversions go through
// iconv; text that is not valid UTF-8 (or GB18030) has no conversion.
class GB18030 {
public:
    static std::optional<std::string> fromUTF8(std::string_view utf8);
    static std::optional<std::string> toUTF8(std::string_view gb18030);

    static std::optional<size_t> byteCount(std::string_view utf8);
    // The longest prefix, in whole characters, whose GB18030 form takes at
    // most `maxBytes` bytes; the whole text when it fits.
    static std::optional<std::string> prefixWithinByteCount(std::string_view utf8, size_t maxBytes);
};
