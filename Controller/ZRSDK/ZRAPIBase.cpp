/*
 * Builds the requests for an API path and leaves running them to the caller. getRequest and
 * postRequest take the parameters by value, add the defaults, pick the secure or the signed plain
 * form by useHTTPS and attach the delegate. The two setters let an operation leave out parameters
 * it has no value for.
 */
#include "Controller/ZRSDK/ZRAPIBase.h"

#include "Controller/ZRSDK/ZRAccessToken.h"
#include "platform/net/ServiceSettings.h"

ZRAPIBase::ZRAPIBase(std::string clientId, std::string clientSecret)
    : clientId(std::move(clientId))
    , clientSecret(std::move(clientSecret))
{
}

std::string ZRAPIBase::secureAPIAddress()
{
    return ServiceSettings::shared().serviceAddress("commentApiSecure");
}

std::string ZRAPIBase::plainAPIAddress()
{
    return ServiceSettings::shared().serviceAddress("commentApi");
}

void ZRAPIBase::addDefaultParams(Dictionary& params) const
{
    // Without a token, or with one whose text is missing or empty, the request goes out with no
    // "access_token" at all.
    auto token = currentAccessToken();
    if (token && token->accessToken && !token->accessToken->empty())
        params.set("access_token", *token->accessToken);
    params.set("access_mode", "3");
    params.set("client_id", clientId);
}

std::shared_ptr<ZRGetRequest> ZRAPIBase::initGetRequestWithAPIUrl_Params(std::string_view path, Dictionary params) const
{
    // The path is appended as it is, so it must not begin with a slash: a base ending in "api/"
    // and "2/user/info" give "api/2/user/info".
    if (useHTTPS)
        return ZRGetRequest::createWithSecureUrl_PostParams(secureAPIAddress() + std::string(path), std::move(params));
    return ZRGetRequest::createWithUnsafeUrl_PostParams_ClientSecret(plainAPIAddress() + std::string(path), std::move(params), clientSecret);
}

std::shared_ptr<ZRPostRequest> ZRAPIBase::initPostRequestWithAPIUrl_Params(std::string_view path, Dictionary params) const
{
    if (useHTTPS)
        return ZRPostRequest::createWitSecurehUrl_PostParams(secureAPIAddress() + std::string(path), std::move(params));
    return ZRPostRequest::createWithUnsafeUrl_PostParams_ClientSecret(plainAPIAddress() + std::string(path), std::move(params), clientSecret);
}

std::shared_ptr<ZRBaseRequest> ZRAPIBase::getRequest(std::string_view path, Dictionary params, std::weak_ptr<ZRRequestDelegate> delegate) const
{
    // The defaults must be in before the request is built: the GET factories encode, and for the
    // plain address sign, the parameters right away.
    addDefaultParams(params);
    auto request = initGetRequestWithAPIUrl_Params(path, std::move(params));
    request->delegate = std::move(delegate);
    return request;
}

std::shared_ptr<ZRBaseRequest> ZRAPIBase::postRequest(std::string_view path, Dictionary params, std::weak_ptr<ZRRequestDelegate> delegate) const
{
    addDefaultParams(params);
    auto request = initPostRequestWithAPIUrl_Params(path, std::move(params));
    request->delegate = std::move(delegate);
    return request;
}

void ZRAPIBase::setIfGiven(Dictionary& params, const char* key, const std::optional<std::string>& value)
{
    // Only an absent value is left out; a given but empty text is still sent.
    if (value)
        params.set(key, *value);
}

void ZRAPIBase::setIfPositive(Dictionary& params, const char* key, long value)
{
    // Zero and negative numbers leave the key out.
    if (value > 0)
        params.set(key, std::to_string(value));
}
