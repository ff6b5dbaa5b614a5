/*
 * Builds POST requests in three forms: a plain form, a signed form and a JSON body. Each factory
 * constructs the request, which creates the HTTP request behind it, then fills in the fields or
 * body; start hands the result to the base class for sending.
 */
#include "Controller/ZRSDK/ZRPostRequest.h"

#include "Controller/ZRSDK/ZRUtil.h"
#include "platform/foundation/JSON.h"
#include "platform/net/HttpRequest.h"

#include <algorithm>

std::shared_ptr<ZRPostRequest> ZRPostRequest::createWitSecurehUrl_PostParams(std::string url, Dictionary params)
{
    auto request = std::make_shared<ZRPostRequest>(std::move(url));
    request->addFormFields(params, false);
    return request;
}

std::shared_ptr<ZRPostRequest> ZRPostRequest::createWithUnsafeUrl_PostParams_ClientSecret(std::string url, Dictionary params, std::string_view clientSecret)
{
    auto request = std::make_shared<ZRPostRequest>(std::move(url));
    // The nonce has to be in place before signing so that the signature covers it. The signature
    // is added afterwards as a separate field, outside the sorted parameters.
    params.set("nonce", getTimeNow());
    std::string sign = ZRUtil::getSignatureWithParaDict_clientSecret(params, clientSecret);
    request->addFormFields(params, true);
    request->request()->addFormField("sign", sign);
    return request;
}

std::shared_ptr<ZRPostRequest> ZRPostRequest::createWithUrl_JsonPostParams(std::string url, Dictionary jsonParams)
{
    auto request = std::make_shared<ZRPostRequest>(std::move(url));
    request->postJsonParameters = std::move(jsonParams);
    request->preparePostJsonRequest();
    return request;
}

ZRPostRequest::ZRPostRequest(std::string url)
    : postUrl(std::move(url))
{
    auto http = HttpRequest::create(postUrl);
    http->setMethod("POST");
    setRequest(std::move(http));
}

void ZRPostRequest::addFormFields(const Dictionary& params, bool sorted)
{
    auto keys = params.keys();
    if (sorted)
        std::sort(keys.begin(), keys.end());
    auto& http = *request();
    for (const auto& key : keys) {
        const Value& value = params[key];
        if (value.isString()) {
            http.addFormField(key, value.asString());
            continue;
        }
        // A list "k" holding "a" and "b" is sent as two fields, k=a and k=b; an empty list sends
        // nothing.
        for (const auto& element : value.asArray())
            http.addFormField(key, element.stringValue());
    }
}

// The body is written once, from the parameters as they are now; changing postJsonParameters later
// does not alter it. If they cannot be written as JSON, an empty object is sent.
void ZRPostRequest::preparePostJsonRequest()
{
    auto& http = *request();
    http.setHeader("Content-Type", "application/json; charset=utf-8");
    http.setBody(JSON::write(Value(postJsonParameters)).value_or("{}"));
}

void ZRPostRequest::addPostFile(const std::string& path)
{
    request()->addFile("file", path);
}

void ZRPostRequest::start()
{
    ZRBaseRequest::start();
    startRequest(request());
}
