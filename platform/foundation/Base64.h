#pragma once

#include "platform/foundation/ByteView.h"

#include <optional>
#include <string>
#include <string_view>

// Base64 with the standard alphabet of RFC 4648 ("+" and "/").
class Base64 {
public:
    // Padded with "=", never broken into lines; empty input gives "".
    static std::string encode(ByteView data);

    // Blanks and line breaks anywhere are skipped. A missing "=" padding is
    // accepted and its bytes kept. Anything else outside the alphabet, "="
    // anywhere but at the end, wrong padding or a final group of a single
    // character makes the text invalid: nullopt.
    static std::optional<Bytes> decode(std::string_view text);
};
