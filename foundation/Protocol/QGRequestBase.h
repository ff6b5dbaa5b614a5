#pragma once

#include "foundation/Model/QGServerResponse.h"
#include "foundation/Protocol/RequestBase.h"
#include "platform/net/HttpCookie.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A request to the portal's mobile-game API: its own headers ("userFrom",
// "User-Agent-Proxy"), a form or a raw body, the signed-in user's site
// cookies, no device user-id step and no reachability check; every reply is
// wrapped in a QGServerResponse. Failure toasts and the silent mode are the
// content request's.
class QGRequestBase : public RequestBase {
public:
    // The cookies of the signed-in mobile-game user; the my-area subsystem
    // installs the provider at start-up. None until then.
    using UserCookieProvider = std::function<std::vector<HttpCookie>()>;
    static void setCurrentUserCookieProvider(UserCookieProvider provider);

    QGRequestBase();

    // A request without an address reports -300 and sends nothing.
    void startRequest() override;
    // The envelope of the reply (unparsedResponse() for anything but an
    // object), kept in `response` and handed to the delegate as its model.
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;

    // Form fields; one or more make the request a POST.
    Dictionary postFormDataDictionary;
    std::optional<std::string> postRawString;
    std::optional<Bytes> postData;
    // 0 a form body, 1 a raw body (postData, else postRawString, else the
    // Base64 of the form fields' JSON).
    int64_t postFormat = 0;
    std::shared_ptr<QGServerResponse> response;

private:
    void setHeaders();
    void setBody(HttpRequest& request);
};
