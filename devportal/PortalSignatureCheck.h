#pragma once

#include "devportal/RecordedRequest.h"
#include "platform/foundation/Value.h"

#include <optional>
#include <string>
#include <vector>

// The signature a route insists on, as the comment service checks its
// clients' requests (a route's or a file's "requireSignature"): the
// parameters (GET: the query; POST: the form fields) must carry the
// client's id, a five-digit "nonce" (second and millisecond of the
// client's clock) and a "sign" equal to the Base64 HMAC-SHA1, keyed by the
// client secret, of every other parameter written "name=value" in
// ascending name order without separators, followed by the secret. Fields
// the service knows to be lists are sent but not signed ("unsigned").
// The client id and secret are read from the program's settings by the
// names the rule gives.
struct PortalSignatureCheck {
    struct Problem {
        long errorCode = 0;
        std::string message;
    };

    static constexpr long badClientId = 21301;
    static constexpr long badNonce = 21302;
    static constexpr long replayedNonce = 21303;
    static constexpr long badSign = 21304;

    std::string clientIdSetting;
    std::string secretSetting;
    std::vector<std::string> unsignedFields;

    static std::optional<PortalSignatureCheck> fromValue(const Value& rule, std::string& error);

    // The request's parameters, in the order sent.
    static RecordedRequest::Pairs parametersOf(const RecordedRequest& request);
    // What the client should have sent as "sign" for these parameters.
    static std::string expectedSign(const RecordedRequest::Pairs& parameters, const std::vector<std::string>& unsignedFields, const std::string& secret);

    // Why the request fails the check (replays aside); nothing when it
    // passes. `nonceAndSign` gets the pair that identifies it.
    std::optional<Problem> problemWith(const RecordedRequest& request, std::string& nonceAndSign) const;
};
