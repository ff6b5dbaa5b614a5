/*
 * Reads a rule from a fixture value, undoes the scrambling of a request body and gives the first
 * reason it fails. The rule holds only setting names, so unscramble looks up the mask and filler
 * on each call. problemWith builds on unscramble: keys and sign are checked only once the zero
 * byte, XOR, Base64 and JSON steps have succeeded.
 */
#include "devportal/PortalScrambledBodyCheck.h"

#include "platform/foundation/Base64.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/JSON.h"
#include "platform/net/ServiceSettings.h"

std::optional<PortalScrambledBodyCheck> PortalScrambledBodyCheck::fromValue(const Value& rule, std::string& error)
{
    PortalScrambledBodyCheck check;
    check.maskSetting = rule["maskSetting"].stringValue();
    check.fillerSetting = rule["fillerSetting"].stringValue();
    if (check.maskSetting.empty() || check.fillerSetting.empty()) {
        error = "requireScrambledBody needs maskSetting and fillerSetting";
        return std::nullopt;
    }
    for (const auto& key : rule["keys"].asArray())
        check.keys.push_back(key.stringValue());
    for (const auto& key : rule["signed"].asArray())
        check.signedKeys.push_back(key.stringValue());
    return check;
}

std::optional<Value> PortalScrambledBodyCheck::unscramble(std::string_view body) const
{
    if (body.empty() || body.back() != '\0')
        return std::nullopt;
    std::string_view scrambled = body.substr(0, body.size() - 1);
    std::string mask = ServiceSettings::shared().string(maskSetting);
    std::string filler = ServiceSettings::shared().string(fillerSetting);
    if (mask.empty() || filler.empty())
        return std::nullopt;
    // The loop below indexes the mask by text position, so it must reach the text's length: a
    // 4-byte mask for a 10-byte text gains 6 copies of the filler's first character, while a
    // longer mask's tail goes unused.
    if (mask.size() < scrambled.size())
        mask.append(scrambled.size() - mask.size(), filler[0]);
    std::string base64(scrambled);
    for (size_t i = 0; i < base64.size(); ++i)
        base64[i] = static_cast<char>(base64[i] ^ mask[i]);
    auto bytes = Base64::decode(base64);
    if (!bytes)
        return std::nullopt;
    auto parsed = JSON::parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!parsed.ok() || !parsed.value.isDictionary())
        return std::nullopt;
    return parsed.value;
}

std::optional<std::string> PortalScrambledBodyCheck::problemWith(std::string_view body) const
{
    auto object = unscramble(body);
    if (!object)
        return "does not unscramble to a JSON object";
    for (const auto& key : keys) {
        if (!object->contains(key))
            return "no \"" + key + "\"";
    }
    if (signedKeys.empty())
        return std::nullopt;
    // Values are joined with no separator, in the rule's order and not the object's: "ab" then "c"
    // hashes "abc".
    std::string signedText;
    for (const auto& key : signedKeys)
        signedText += (*object)[key].stringValue();
    if ((*object)["sign"].stringValue() != Crypto::md5Hex(ByteView(signedText)))
        return "bad sign";
    return std::nullopt;
}
