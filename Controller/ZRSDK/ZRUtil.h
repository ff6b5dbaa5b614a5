#pragma once

#include "platform/foundation/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class ZRAccessToken;
class ZRUserInfoResponse;

// The comment-service client's helpers: query strings, percent-encoding,
// the request signature, and what the client keeps between launches. The
// access token is a credential: it lives in the keychain and is never
// logged. The user information (nicknames, passport ids) lives in the user
// defaults.
class ZRUtil {
public:
    static constexpr const char* accessTokenName = "ZR_ACCESSTOKEN";
    static constexpr const char* userInfoName = "ZR_USERINFO";

    // "k1=v1&k2=v2" with the keys in ascending order (byte order, so
    // upper-case before lower-case), keys and values percent-encoded.
    static std::string EncodeGetParams(const Dictionary& params);
    // Splits at "&" and each part at "="; a part that does not give exactly
    // two pieces is dropped; a later key replaces an earlier one.
    static Dictionary DecodeGetParams(std::string_view query);
    // UTF-8 percent-escaping that keeps only ASCII letters, digits and
    // "-", ".", "_", "~".
    static std::string URLEncodedString(std::string_view text);
    static std::string URLDecodedString(std::string_view text);

    // Base64 of the HMAC-SHA1, keyed by the client secret, over each
    // text-valued parameter written "key=value" in ascending key order (no
    // separator), followed by the client secret.
    static std::string getSignatureWithParaDict_clientSecret(const Dictionary& params, std::string_view clientSecret);
    // The text that getSignatureWithParaDict_clientSecret signs.
    static std::string signedTextWithParaDict_clientSecret(const Dictionary& params, std::string_view clientSecret);

    // Only the token text is kept.
    static void saveAccessToken(const ZRAccessToken& token);
    // A token holding the stored text; nothing when none is stored. A text
    // that earlier versions left in the user defaults moves to the keychain.
    static std::shared_ptr<ZRAccessToken> loadAccessToken();
    static void deleteAccessToken();

    static void saveUserInfo(const ZRUserInfoResponse& userInfo);
    static std::shared_ptr<ZRUserInfoResponse> loadUserInfo();
    static void deleteUserInfo();

    static bool getSettingBoolValueByName(std::string_view name);
    static void setSettingBoolValue_ByName(bool value, std::string_view name);
    static std::optional<std::string> getSettingStringValueByName(std::string_view name);
    // Nothing removes the key.
    static void setSettingStringValue_ByName(const std::optional<std::string>& value, std::string_view name);
    static void deleteSettingByName(std::string_view name);
};
