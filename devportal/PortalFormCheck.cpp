/*
 * Reads one field out of a form body and tells whether it meets a rule. fromValue builds the check
 * from a rule object; problemWith then takes the field with formValue and tests it, answering a
 * short reason, or nothing when the field passes.
 */
#include "devportal/PortalFormCheck.h"

#include "platform/foundation/Base64.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/TextUtil.h"
#include "platform/foundation/URLEncoding.h"

#include <algorithm>

// The first piece with the name wins. "a=1&b" gives "1" for a, an empty string for b and nothing
// for c.
std::optional<std::string> PortalFormCheck::formValue(std::string_view body, std::string_view field, bool raw)
{
    for (const auto& piece : TextUtil::componentsSeparatedByString(body, "&")) {
        auto equals = piece.find('=');
        std::string_view name = std::string_view(piece).substr(0, equals);
        // Names are compared decoded even when `raw` asks for the value as sent, so "a%5Bb%5D=1"
        // is found as "a[b]".
        if (URLEncoding::decodeForm(name) != field)
            continue;
        if (equals == std::string::npos)
            return std::string();
        std::string_view value = std::string_view(piece).substr(equals + 1);
        return raw ? std::string(value) : URLEncoding::decodeForm(value);
    }
    return std::nullopt;
}

std::optional<PortalFormCheck> PortalFormCheck::fromValue(const std::string& field, const Value& rule, std::string& error)
{
    PortalFormCheck check;
    check.field = field;
    std::string encoding = rule["encoding"].stringValue();
    if (encoding == "base64-json")
        check.encoding = Encoding::Base64JSON;
    else if (encoding == "exact")
        check.encoding = Encoding::Exact;
    else if (encoding != "text") {
        error = "unknown form encoding \"" + encoding + "\" of field " + field;
        return std::nullopt;
    }
    for (const auto& key : rule["keys"].asArray())
        check.keys.push_back(key.stringValue());
    check.value = rule["value"].stringValue();
    check.refusal = rule["refusal"];
    check.raw = rule["raw"].boolValue();
    return check;
}

std::optional<std::string> PortalFormCheck::problemWith(std::string_view body) const
{
    auto value = formValue(body, field, raw);
    // An empty value counts as missing under every encoding, so a text field passes with any other
    // value.
    if (!value || value->empty())
        return "missing";
    if (encoding == Encoding::Text)
        return std::nullopt;
    if (encoding == Encoding::Exact)
        return *value == this->value ? std::nullopt : std::optional<std::string>("not the expected value");
    auto bytes = Base64::decode(*value);
    if (!bytes)
        return "not Base64";
    auto parsed = JSON::parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!parsed.ok() || !parsed.value.isDictionary())
        return "not a JSON object";
    // Only the presence of the keys is tested, not their values; the first absent one in the
    // rule's order is named.
    auto missing = std::find_if(keys.begin(), keys.end(), [&](const std::string& key) { return !parsed.value.contains(key); });
    if (missing != keys.end())
        return "no \"" + *missing + "\"";
    return std::nullopt;
}
