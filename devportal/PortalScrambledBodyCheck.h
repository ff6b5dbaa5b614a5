#pragma once

#include "platform/foundation/Value.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A raw body scrambled as the mobile-game site's signed requests send it
// (a route's "requireScrambledBody"): the Base64 text of a JSON object,
// each byte XORed with the site's mask (lengthened with its filler
// character to the text's length), followed by one zero byte. The mask and
// the filler are read from the program's settings by the names the rule
// gives. The object must hold every name of "keys", and its "sign" must be
// the lower-case hex MD5 of the values named by "signed", joined in that
// order.
struct PortalScrambledBodyCheck {
    std::string maskSetting;
    std::string fillerSetting;
    std::vector<std::string> keys;
    std::vector<std::string> signedKeys;

    static std::optional<PortalScrambledBodyCheck> fromValue(const Value& rule, std::string& error);

    // The JSON object of a body; nothing when it does not unscramble.
    std::optional<Value> unscramble(std::string_view body) const;
    // Why the body fails the check; nothing when it passes.
    std::optional<std::string> problemWith(std::string_view body) const;
};
