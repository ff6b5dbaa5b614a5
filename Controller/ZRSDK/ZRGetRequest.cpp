/*
 * Prepares a GET whose parameters all travel in the URL. The factories construct the object and
 * then build its HTTP request, plain or signed, so by the time the queue calls start the URL is
 * fixed. Changing postParameters or postUrl after that has no effect on what is sent.
 */
#include "Controller/ZRSDK/ZRGetRequest.h"

#include "Controller/ZRSDK/ZRUtil.h"
#include "platform/net/HttpRequest.h"

std::shared_ptr<ZRGetRequest> ZRGetRequest::createWithSecureUrl_PostParams(std::string url, Dictionary params)
{
    auto request = std::make_shared<ZRGetRequest>(std::move(url), std::move(params));
    request->prepareGetRequest();
    return request;
}

std::shared_ptr<ZRGetRequest> ZRGetRequest::createWithUnsafeUrl_PostParams_ClientSecret(std::string url, Dictionary params, std::string_view clientSecret)
{
    auto request = std::make_shared<ZRGetRequest>(std::move(url), std::move(params));
    request->prepareUnsafeGetRequestWithClientSecret(clientSecret);
    return request;
}

ZRGetRequest::ZRGetRequest(std::string url, Dictionary params)
    : postParameters(std::move(params))
    , postUrl(std::move(url))
{
    if (const Value* key = postParameters.find("requestKey"))
        requestKey = key->stringValue();
}

void ZRGetRequest::start()
{
    ZRBaseRequest::start();
    startRequest(request());
}

void ZRGetRequest::prepareGetRequest()
{
    setRequest(HttpRequest::create(postUrl + "?" + ZRUtil::EncodeGetParams(postParameters)));
}

void ZRGetRequest::prepareUnsafeGetRequestWithClientSecret(std::string_view clientSecret)
{
    // Nonce and signature work on a copy, so postParameters stays as the caller gave it.
    Dictionary signedParams = postParameters;
    // The nonce goes in before signing, so the signature covers it.
    signedParams.set("nonce", getTimeNow());
    std::string sign = ZRUtil::getSignatureWithParaDict_clientSecret(signedParams, clientSecret);
    // The signature can't cover itself, so it is appended after the signed parameters were
    // encoded, and is encoded on its own.
    setRequest(HttpRequest::create(postUrl + "?" + ZRUtil::EncodeGetParams(signedParams) + "&sign=" + ZRUtil::URLEncodedString(sign)));
}
