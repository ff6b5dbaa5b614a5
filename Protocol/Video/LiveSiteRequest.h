#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <functional>
#include <string>
#include <vector>

// A request of the live site: a GET of the site's base address and a path
// whose placeholders are filled in order. Each value is escaped as a query
// component, so that an id or a cookie holding "&", "=" or "+" stays one
// value. The user is named by the passport cookies, which the login-state
// service of the my area hands over.
class LiveSiteRequest : public RequestBase {
public:
    static constexpr const char* successCode = "000000";

    // "ppinforvik", "ppmdigorvik" and "pprdigorvik" of the logged-in user;
    // none while no one is logged in.
    using PassportCookies = std::function<Dictionary()>;
    static void setPassportCookieProvider(PassportCookies provider);
    // The three cookie values in the order ppinf, ppmdig, pprdig; empty
    // texts when logged out.
    static std::vector<std::string> passportValues();

    // `pathFormat` holds "%@" placeholders.
    void startLiveSiteRequest(const std::string& pathFormat, const std::vector<std::string>& values);
    static std::string fill(const std::string& pathFormat, const std::vector<std::string>& values);
};
