/*
 * Builds and parses query strings, signs parameters, and stores the client's token, user
 * information and settings. Encoding and signing share one key order, so equal parameters give
 * equal text. The token moves between the keychain and its object, with the user defaults as a
 * second source on loading. User information passes through a keyed archive on its way to the user
 * defaults, and settings go there directly under the caller's name.
 */
#include "Controller/ZRSDK/ZRUtil.h"

#include "Controller/ZRSDK/ZRAccessToken.h"
#include "Controller/ZRSDK/ZRUserInfoResponse.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/TextUtil.h"
#include "platform/foundation/URLEncoding.h"

#include <algorithm>

namespace {

// The keychain item of the token: the client's own service name, the
// item's name as the account.
constexpr const char* keychainService = "ZRSDK";

// Sorting makes the query and the signature independent of the order in which the dictionary
// yields its keys.
std::vector<std::string> sortedKeys(const Dictionary& params)
{
    auto keys = params.keys();
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::shared_ptr<NSUserDefaults> defaults()
{
    return NSUserDefaults::standardUserDefaults();
}

// An empty stored text counts as no token, which sends loadAccessToken on to the user defaults.
std::optional<std::string> keychainToken()
{
    Value stored = Keychain::attribute(keychainService, ZRUtil::accessTokenName, Keychain::valueData);
    if (!stored.isString() || stored.asString().empty())
        return std::nullopt;
    return stored.asString();
}

}

std::string ZRUtil::EncodeGetParams(const Dictionary& params)
{
    std::string query;
    for (const auto& key : sortedKeys(params)) {
        if (!query.empty())
            query += '&';
        query += URLEncodedString(key) + "=" + URLEncodedString(params[key].stringValue());
    }
    return query;
}

Dictionary ZRUtil::DecodeGetParams(std::string_view query)
{
    // Splitting comes before decoding, so an escaped "&" or "=" inside a value doesn't cut it.
    // "a=1&b&c=2=3" gives just a=1: "b" has one piece and "c=2=3" has three.
    Dictionary params;
    for (const auto& part : TextUtil::componentsSeparatedByString(query, "&")) {
        auto pieces = TextUtil::componentsSeparatedByString(part, "=");
        if (pieces.size() == 2)
            params.set(URLDecodedString(pieces[0]), URLDecodedString(pieces[1]));
    }
    return params;
}

std::string ZRUtil::URLEncodedString(std::string_view text)
{
    return URLEncoding::encodeComponent(text);
}

std::string ZRUtil::URLDecodedString(std::string_view text)
{
    return URLEncoding::decode(text);
}

// Numbers and other values that aren't text are left out, and nothing is percent-encoded here,
// unlike in EncodeGetParams. With b="2", a="1", n=5 and the secret "s" the result is "a=1b=2s".
std::string ZRUtil::signedTextWithParaDict_clientSecret(const Dictionary& params, std::string_view clientSecret)
{
    std::string text;
    for (const auto& key : sortedKeys(params)) {
        const Value& value = params[key];
        if (value.isString())
            text += key + "=" + value.asString();
    }
    text += clientSecret;
    return text;
}

std::string ZRUtil::getSignatureWithParaDict_clientSecret(const Dictionary& params, std::string_view clientSecret)
{
    // The secret enters twice: as the end of the signed text and as the HMAC key.
    std::string text = signedTextWithParaDict_clientSecret(params, clientSecret);
    return Base64::encode(Crypto::hmacSHA1(clientSecret, text));
}

void ZRUtil::saveAccessToken(const ZRAccessToken& token)
{
    // A token without text leaves the stored one in place; deleteAccessToken is the way to clear
    // it.
    if (!token.accessToken || token.accessToken->empty())
        return;
    Keychain::setAttribute(keychainService, accessTokenName, Keychain::valueData, *token.accessToken);
}

std::shared_ptr<ZRAccessToken> ZRUtil::loadAccessToken()
{
    auto text = keychainToken();
    if (!text) {
        text = defaults()->stringForKey(accessTokenName);
        if (!text || text->empty())
            return nullptr;
        // Moving the text here lets the next load find it in the keychain and skip this branch.
        Keychain::setAttribute(keychainService, accessTokenName, Keychain::valueData, *text);
        defaults()->removeObjectForKey(accessTokenName);
    }
    auto token = std::make_shared<ZRAccessToken>();
    token->accessToken = std::move(*text);
    return token;
}

// Both places must be cleared: a text left in the user defaults would be picked up by the next
// loadAccessToken and put back in the keychain.
void ZRUtil::deleteAccessToken()
{
    Keychain::deleteItem(keychainService, accessTokenName);
    defaults()->removeObjectForKey(accessTokenName);
}

// The archive's root holds the object under the item's name, as a keyed
// archiver's root object.
void ZRUtil::saveUserInfo(const ZRUserInfoResponse& userInfo)
{
    Dictionary root;
    root.set(userInfoName, Value(userInfo.encodeWithCoder()));
    // When encoding yields nothing, the archive saved earlier stays as it is.
    if (auto archive = KeyedArchive::encode(root))
        defaults()->setObject_forKey(Value(std::move(*archive)), userInfoName);
}

std::shared_ptr<ZRUserInfoResponse> ZRUtil::loadUserInfo()
{
    auto data = defaults()->dataForKey(userInfoName);
    // Absent data, data that can't be decoded and a root without a dictionary under the name all
    // end in the same null result; initWithCoder adds the class name check.
    auto archive = data ? KeyedArchive::decode(*data) : std::nullopt;
    const Value* object = archive ? archive->find(userInfoName) : nullptr;
    if (!object || !object->isDictionary())
        return nullptr;
    return ZRUserInfoResponse::initWithCoder(object->asDictionary());
}

void ZRUtil::deleteUserInfo()
{
    defaults()->removeObjectForKey(userInfoName);
}

bool ZRUtil::getSettingBoolValueByName(std::string_view name)
{
    return defaults()->boolForKey(name);
}

void ZRUtil::setSettingBoolValue_ByName(bool value, std::string_view name)
{
    defaults()->setBool_forKey(value, name);
}

std::optional<std::string> ZRUtil::getSettingStringValueByName(std::string_view name)
{
    return defaults()->stringForKey(name);
}

void ZRUtil::setSettingStringValue_ByName(const std::optional<std::string>& value, std::string_view name)
{
    // An absent value erases the setting, while an empty text is stored as a value.
    if (!value) {
        defaults()->removeObjectForKey(name);
        return;
    }
    defaults()->setObject_forKey(*value, name);
}

void ZRUtil::deleteSettingByName(std::string_view name)
{
    defaults()->removeObjectForKey(name);
}
