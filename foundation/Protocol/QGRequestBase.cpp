/*
 * Builds and sends a mobile-game request with a startRequest() that replaces the base versions
 * instead of calling them. Headers are collected first, then copied to a new HTTP request together
 * with files, body and cookies, and the base's requestWillStart() sends it. The reply comes back
 * through handleRequestSuccess_result(), which wraps it before the delegate sees it.
 */
#include "foundation/Protocol/QGRequestBase.h"

#include "foundation/Category/NSString+Extension.h"
#include "foundation/Protocol/RequestCredentials.h"
#include "platform/foundation/JSON.h"
#include "platform/net/HttpRequest.h"

namespace {

QGRequestBase::UserCookieProvider& cookieProvider()
{
    static auto* provider = new QGRequestBase::UserCookieProvider;
    return *provider;
}

// Form values as text: texts as they are, numbers as their description,
// containers as their JSON.
std::string formText(const Value& value)
{
    if (value.isArray() || value.isDictionary())
        return JSON::write(value).value_or(std::string());
    return value.stringValue();
}

} // namespace

void QGRequestBase::setCurrentUserCookieProvider(UserCookieProvider provider)
{
    cookieProvider() = std::move(provider);
}

QGRequestBase::QGRequestBase()
{
    checkActive = false;
}

void QGRequestBase::setHeaders()
{
    headerDictionary.set("userFrom", "2");
    setCredentialHeaders();
    headerDictionary.set("v", "3.0");
    headerDictionary.set("i", RequestCredentials::current().connectionUserAgent());
    headerDictionary.set("User-Agent-Proxy", "iPhone");
}

void QGRequestBase::setBody(HttpRequest& request)
{
    if (postFormat == 0) {
        for (const auto& [name, value] : postFormDataDictionary)
            request.addFormField(name, formText(value));
        return;
    }
    if (postFormat != 1)
        return;
    // The first source present wins: postData is used even when it holds no bytes, ahead of the
    // raw string and the form fields.
    if (postData) {
        request.setBody(*postData);
        return;
    }
    // Kept in the field: later starts of this object send the same text.
    if ((!postRawString || postRawString->empty()) && !postFormDataDictionary.empty())
        postRawString = base64Encode(JSON::write(Value(postFormDataDictionary), true).value_or(std::string()));
    if (postRawString)
        request.setBody(*postRawString);
}

void QGRequestBase::startRequest()
{
    isPersistenceCache = false;
    setHeaders();
    // Ends an earlier run before the address check, so that a start that reports -300 leaves
    // nothing running.
    dropHttpRequest();
    if (requestUrl.empty()) {
        reportFailure(-300);
        return;
    }
    HttpRequest& request = createHttpRequest();
    for (const auto& [name, value] : headerDictionary)
        request.setHeader(name, value.stringValue());
    for (const auto& [name, path] : fileDictionary)
        request.addFile(name, path.stringValue());
    setBody(request);
    // Overrides the useCookiePersistence value that createHttpRequest() has just applied.
    request.setUseCookiePersistence(false);
    // Each cookie goes only to addresses that its domain and path match.
    if (cookieProvider())
        request.setCookies(cookieProvider()());
    request.setMethod(postFormDataDictionary.empty() ? "GET" : "POST");
    // Set again in case a caller turned it on, since the base's requestWillStart() could then wait
    // for the user-id step instead of sending.
    checkActive = false;
    requestWillStart();
}

RequestResult QGRequestBase::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    // An empty body arrives here as a default Value and takes the other branch; text that is not
    // JSON has already been reported as -1.
    if (result.isDictionary()) {
        response = std::make_shared<QGServerResponse>();
        response->setAttributesWithDictionary(result);
    } else {
        response = QGServerResponse::unparsedResponse();
    }
    return RequestResult { Value(), response };
}
