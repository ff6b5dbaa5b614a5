#pragma once

#include "platform/foundation/Value.h"

#include <optional>
#include <string>

// The signed fields of a phone request to the mobile-game site, as the site
// reads them: pretty-printed JSON, in Base64, XORed with the site body key
// (a secret setting, lengthened with its filler to the text's length), and
// a zero byte. A text shorter than the key gives no body.
class QGUserSiteBody {
public:
    static std::optional<Bytes> scrambled(const Value& fields);
    // Now as whole Unix seconds ("%.0lf").
    static std::string timeText(double now);
};
