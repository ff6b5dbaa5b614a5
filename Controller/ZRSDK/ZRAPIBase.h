#pragma once

#include "Controller/ZRSDK/ZRGetRequest.h"
#include "Controller/ZRSDK/ZRPostRequest.h"
#include "Controller/ZRSDK/ZRRequestDelegate.h"

#include <memory>
#include <string>
#include <string_view>

class ZRAccessToken;

// What the client's two operation sets share: the credentials, the choice
// between the secure address and the signed plain one, the default
// parameters and the building of a request for an API path. Operations
// return their request with its delegate set and not started; the caller
// adds it to an operation queue of its own.
class ZRAPIBase {
public:
    ZRAPIBase(std::string clientId, std::string clientSecret);
    virtual ~ZRAPIBase() = default;
    ZRAPIBase(const ZRAPIBase&) = delete;
    ZRAPIBase& operator=(const ZRAPIBase&) = delete;

    // The comment service's API base addresses (settings), ending in "api/".
    static std::string secureAPIAddress();
    static std::string plainAPIAddress();

    // "access_token" (when a token is held), "access_mode" = "3",
    // "client_id".
    void addDefaultParams(Dictionary& params) const;
    std::shared_ptr<ZRGetRequest> initGetRequestWithAPIUrl_Params(std::string_view path, Dictionary params) const;
    std::shared_ptr<ZRPostRequest> initPostRequestWithAPIUrl_Params(std::string_view path, Dictionary params) const;

    std::string clientId;
    std::string clientSecret;
    // Off: every request goes to the plain address with nonce and signature.
    bool useHTTPS = false;

protected:
    // The token whose text the requests carry.
    virtual std::shared_ptr<ZRAccessToken> currentAccessToken() const = 0;

    // A GET (or POST) of the path with the defaults added, for the delegate.
    std::shared_ptr<ZRBaseRequest> getRequest(std::string_view path, Dictionary params, std::weak_ptr<ZRRequestDelegate> delegate) const;
    std::shared_ptr<ZRBaseRequest> postRequest(std::string_view path, Dictionary params, std::weak_ptr<ZRRequestDelegate> delegate) const;

    static void setIfGiven(Dictionary& params, const char* key, const std::optional<std::string>& value);
    static void setIfPositive(Dictionary& params, const char* key, long value);
};
