#pragma once

#include "Controller/ZRSDK/ZRBaseRequest.h"

#include <memory>
#include <string>

// The client's GET request: to the secure address with the parameters as
// they are, or to the plain address with a nonce and the signature added
// ("sign" always last). A parameter "requestKey" is also the request's key
// (and travels in the query, signed).
class ZRGetRequest : public ZRBaseRequest {
public:
    static std::shared_ptr<ZRGetRequest> createWithSecureUrl_PostParams(std::string url, Dictionary params);
    static std::shared_ptr<ZRGetRequest> createWithUnsafeUrl_PostParams_ClientSecret(std::string url, Dictionary params, std::string_view clientSecret);

    ZRGetRequest(std::string url, Dictionary params);

    void start() override;

    // The caller's parameters, without nonce and signature.
    Dictionary postParameters;
    // The API address the query goes to.
    std::string postUrl;

private:
    void prepareGetRequest();
    void prepareUnsafeGetRequestWithClientSecret(std::string_view clientSecret);
};
