/*
 * Recomputes the signature a client should have sent and compares it with the one that came. A
 * rule becomes a check through fromValue; for each request, problemWith gathers the parameters
 * with parametersOf, tests the identity fields first and the sign last, and hands back a Problem
 * whose reply has the shape of its scheme. The check holds only the names of the settings: the id
 * and the secret are looked up per request, so both must be set by then.
 */
#include "devportal/PortalSignatureCheck.h"

#include "platform/foundation/Base64.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/StringCompare.h"
#include "platform/foundation/TextUtil.h"
#include "platform/foundation/URLEncoding.h"
#include "platform/net/ServiceSettings.h"

#include <algorithm>

namespace {

// The first match wins when a name is sent twice. An absent parameter is nullopt, which equals no
// string, so it fails a comparison even with an empty expected value.
std::optional<std::string> valueOf(const RecordedRequest::Pairs& parameters, std::string_view name)
{
    for (const auto& [key, value] : parameters) {
        if (key == name)
            return value;
    }
    return std::nullopt;
}

bool isNonce(const std::string& nonce)
{
    // The digits are tested before the conversion because stoi throws on text without a number.
    // "59999" passes with 59 in front; "60000" fails.
    if (nonce.size() != 5 || !std::all_of(nonce.begin(), nonce.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    return std::stoi(nonce.substr(0, 2)) < 60;
}

}

std::optional<PortalSignatureCheck> PortalSignatureCheck::fromValue(const Value& rule, std::string& error)
{
    PortalSignatureCheck check;
    auto scheme = rule["scheme"].stringValue();
    if (scheme == "passport")
        check.scheme = Scheme::Passport;
    else if (!scheme.empty() && scheme != "comment") {
        // An empty scheme keeps the Comment default. Other words are refused here, so a misspelt
        // rule does not quietly run as the comment scheme.
        error = "requireSignature: unknown scheme \"" + scheme + "\"";
        return std::nullopt;
    }
    check.clientIdSetting = rule["clientIdSetting"].stringValue();
    check.secretSetting = rule["secretSetting"].stringValue();
    if (check.clientIdSetting.empty() || check.secretSetting.empty()) {
        error = "requireSignature needs \"clientIdSetting\" and \"secretSetting\"";
        return std::nullopt;
    }
    for (const auto& field : rule["unsigned"].asArray())
        check.unsignedFields.push_back(field.stringValue());
    return check;
}

RecordedRequest::Pairs PortalSignatureCheck::parametersOf(const RecordedRequest& request)
{
    if (request.method == "GET" || request.method == "HEAD")
        return request.queryItems;
    RecordedRequest::Pairs parameters;
    if (!request.parts.empty()) {
        for (const auto& part : request.parts) {
            // Parts with a file name stay out of the parameters, so uploaded files are not covered
            // by the sign.
            if (part.fileName.empty())
                parameters.emplace_back(part.name, std::string(part.data.begin(), part.data.end()));
        }
        return parameters;
    }
    for (const auto& piece : TextUtil::componentsSeparatedByString(request.bodyText(), "&")) {
        if (piece.empty())
            continue;
        // Only the first '=' splits: "a=b=c" gives a the value "b=c", and a bare "a" gets an empty
        // value.
        auto equals = piece.find('=');
        std::string_view text(piece);
        parameters.emplace_back(URLEncoding::decodeForm(text.substr(0, equals)),
            equals == std::string::npos ? std::string() : URLEncoding::decodeForm(text.substr(equals + 1)));
    }
    return parameters;
}

std::string PortalSignatureCheck::expectedSign(const RecordedRequest::Pairs& parameters, const std::vector<std::string>& unsignedFields, const std::string& secret)
{
    std::vector<std::pair<std::string, std::string>> signedPairs;
    for (const auto& [name, value] : parameters) {
        bool excluded = name == "sign" || std::find(unsignedFields.begin(), unsignedFields.end(), name) != unsignedFields.end();
        if (!excluded)
            signedPairs.emplace_back(name, value);
    }
    // The stable sort keeps repeated names in the order sent, which matters because each of their
    // values enters the text. For b=2, a=1 and the secret "k" the text is "a=1b=2k".
    std::stable_sort(signedPairs.begin(), signedPairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string text;
    for (const auto& [name, value] : signedPairs)
        text += name + "=" + value;
    text += secret;
    return Base64::encode(Crypto::hmacSHA1(secret, text));
}

std::string PortalSignatureCheck::expectedPassportSign(const RecordedRequest::Pairs& parameters, const std::string& key)
{
    RecordedRequest::Pairs signedPairs;
    std::copy_if(parameters.begin(), parameters.end(), std::back_inserter(signedPairs), [](const auto& pair) { return pair.first != "sign"; });
    // Runs of digits compare as numbers here, so "p2" comes before "p10"; plain string order would
    // reverse them and change the hash. For b=2, a=1 and the key "k" the hashed text is "a1b2k".
    std::stable_sort(signedPairs.begin(), signedPairs.end(), [](const auto& a, const auto& b) { return StringCompare::lessIgnoringCaseNumeric(a.first, b.first); });
    std::string text;
    for (const auto& [name, value] : signedPairs)
        text += name + value;
    return Crypto::md5Hex(text + key);
}

Value PortalSignatureCheck::Problem::reply() const
{
    if (scheme == Scheme::Passport)
        return Value::dictionary({ { "status", errorCode }, { "msg", message } });
    return Value::dictionary({ { "error_code", errorCode }, { "error", message } });
}

// The first failed test decides the answer, so a request with a wrong client id and a wrong sign
// is told only of the id.
std::optional<PortalSignatureCheck::Problem> PortalSignatureCheck::problemWith(const RecordedRequest& request, std::string& nonceAndSign) const
{
    auto& settings = ServiceSettings::shared();
    auto parameters = parametersOf(request);
    if (scheme == Scheme::Passport) {
        constexpr long refused = -2;
        if (valueOf(parameters, "appid") != settings.string(clientIdSetting))
            return Problem { refused, "appid错误", scheme };
        if (valueOf(parameters, "v") != "2")
            return Problem { refused, "版本错误", scheme };
        auto sign = valueOf(parameters, "sign");
        if (!sign || *sign != expectedPassportSign(parameters, settings.string(secretSetting)))
            return Problem { refused, "签名错误", scheme };
        return std::nullopt;
    }
    if (valueOf(parameters, "client_id") != settings.string(clientIdSetting))
        return Problem { badClientId, "invalid client_id" };
    auto nonce = valueOf(parameters, "nonce");
    if (!nonce || !isNonce(*nonce))
        return Problem { badNonce, "invalid nonce" };
    auto sign = valueOf(parameters, "sign");
    if (!sign || *sign != expectedSign(parameters, unsignedFields, settings.string(secretSetting)))
        return Problem { badSign, "invalid sign" };
    // Written only after every test has passed: a refused request, or one in the passport scheme,
    // leaves the caller's string as it was.
    nonceAndSign = *nonce + ":" + *sign;
    return std::nullopt;
}
