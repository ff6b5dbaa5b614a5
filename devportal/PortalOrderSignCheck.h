#pragma once

#include "devportal/RecordedRequest.h"
#include "platform/foundation/Value.h"

#include <optional>
#include <string>

// An order of the pay service signed as the service checks it (a route's
// "requireOrderSign"): its "sign" must be the lower-case hex MD5 of the
// order's fields as "name=value&" in the service's order (the optional
// ones only when sent; "totalPriceStr" and "unid" last, "unid" without its
// "&"), followed by the partner's key, read from the setting that
// "keySetting" names. The fields come from the query of a GET or the form
// body of a POST.
struct PortalOrderSignCheck {
    std::string keySetting;

    static std::optional<PortalOrderSignCheck> fromValue(const Value& rule, std::string& error);

    // Why the order fails the check; nothing when it passes.
    std::optional<std::string> problemWith(const RecordedRequest& request) const;
};
