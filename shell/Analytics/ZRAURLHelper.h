#pragma once

#include "platform/foundation/Value.h"

#include <string>
#include <string_view>

// Builds addresses with a query for the analytics library.
class ZRAURLHelper {
public:
    // `address`, then, when there are parameters, "?" and the pairs
    // "name=value" joined by "&" in the dictionary's order.
    static std::string getURL_queryParameters(const std::string& address, const Dictionary& parameters);
    // `base` followed by the pairs; "?" comes before the first pair only
    // when `prefixed`, "&" joins the others.
    static std::string _queryStringWithBase_parameters_prefixed(const std::string& base, const Dictionary& parameters, bool prefixed);
    // The UTF-8 text with every byte escaped as "%XX" except ASCII letters,
    // digits and "-._~!*'()": the delimiters ";/?:@&=$+{}<>," and "#"
    // never pass through.
    static std::string _encodeString(std::string_view text);
};
