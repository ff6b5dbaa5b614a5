#pragma once

#include "platform/foundation/Value.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A field that a route insists on in a URL-encoded form body, read from a
// route's "requireForm" object (field name to rule), and how its value must
// decode, as the real service would read it:
// - "text": present and not empty;
// - "base64-json": standard Base64 of a JSON object that holds every name
//   of the rule's "keys";
// - "exact": the rule's "value" (a code the service sent, a secret).
// A rule's "refusal", when given, is the service's own answer (200) to a
// body that fails it, in place of the stand-in's 400. With "raw": true the
// value is read as sent, not form-decoded (a service that takes Base64 text
// unescaped, "+" included).
struct PortalFormCheck {
    enum class Encoding { Text, Base64JSON, Exact };

    std::string field;
    Encoding encoding = Encoding::Text;
    std::vector<std::string> keys;
    std::string value;
    Value refusal;
    bool raw = false;

    static std::optional<PortalFormCheck> fromValue(const std::string& field, const Value& rule, std::string& error);

    // The decoded value of a field of a URL-encoded body ("+" is a blank),
    // or with `raw` the value as sent; nothing when the body has no such
    // field.
    static std::optional<std::string> formValue(std::string_view body, std::string_view field, bool raw = false);

    // Why the body fails the check; nothing when it passes.
    std::optional<std::string> problemWith(std::string_view body) const;
};
