#pragma once

#include "devportal/RecordedRequest.h"
#include "platform/foundation/Value.h"

#include <optional>
#include <string>
#include <vector>

// The signature a route insists on (a route's or a file's
// "requireSignature"), in one of two schemes. The parameters are the query
// of a GET and the form fields of a POST.
//
// "comment" (the default), as the comment service checks its clients: the
// client's id, a five-digit "nonce" (second and millisecond of the
// client's clock) and a "sign" equal to the Base64 HMAC-SHA1, keyed by the
// client secret, of every other parameter written "name=value" in
// ascending name order without separators, followed by the secret. Fields
// the service knows to be lists are sent but not signed ("unsigned").
//
// "passport", as the passport service checks its apps: "appid" the
// product id, "v" = "2" and a "sign" equal to the MD5 hex of every other
// parameter written name then value, names in case-insensitive numeric
// order, followed by the signing key. A refusal is the passport's envelope
// {"status": -2, "msg": ...}.
//
// The id and the secret are read from the program's settings by the names
// the rule gives.
struct PortalSignatureCheck {
    enum class Scheme { Comment, Passport };

    struct Problem {
        long errorCode = 0;
        std::string message;
        // The service's own answer to the refused request.
        Value reply() const;
        Scheme scheme = Scheme::Comment;
    };

    static constexpr long badClientId = 21301;
    static constexpr long badNonce = 21302;
    static constexpr long replayedNonce = 21303;
    static constexpr long badSign = 21304;

    Scheme scheme = Scheme::Comment;
    std::string clientIdSetting;
    std::string secretSetting;
    std::vector<std::string> unsignedFields;

    static std::optional<PortalSignatureCheck> fromValue(const Value& rule, std::string& error);

    // The request's parameters, in the order sent.
    static RecordedRequest::Pairs parametersOf(const RecordedRequest& request);
    // What the client should have sent as "sign" for these parameters.
    static std::string expectedSign(const RecordedRequest::Pairs& parameters, const std::vector<std::string>& unsignedFields, const std::string& secret);
    // The same for the passport scheme.
    static std::string expectedPassportSign(const RecordedRequest::Pairs& parameters, const std::string& key);

    // Why the request fails the check (replays aside); nothing when it
    // passes. `nonceAndSign` gets the pair that identifies it (empty in the
    // passport scheme, which has no nonce).
    std::optional<Problem> problemWith(const RecordedRequest& request, std::string& nonceAndSign) const;
};
