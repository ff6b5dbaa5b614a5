/*
 * Runs a prepared HTTP exchange on a worker and reports its result on the main thread.
 * startRequest passes the response through outcomeOfResponse, which sorts it into transport, JSON
 * and service errors or success, and stores the result in the request. It then hops to the main
 * thread, where requestSucceeded or requestFailed hands the stored values to the delegate. The
 * worker writes those values before the hop and waits during it, so the two threads don't touch
 * them at once.
 */
#include "Controller/ZRSDK/ZRBaseRequest.h"

#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TextUtil.h"
#include "platform/net/HttpRequest.h"

namespace {

constexpr const char* userFriendlyKey = "user_friendly_msg";
constexpr const char* sdkErrorInfoKey = "sdkerror_info";

std::optional<std::string> bodyText(const Bytes& body)
{
    // The bytes are checked before they are used as text, so a body that is not UTF-8 counts as
    // unreadable; an empty body is still a text, an empty one.
    std::string_view text(reinterpret_cast<const char*>(body.data()), body.size());
    if (!TextUtil::isValidUTF8(text))
        return std::nullopt;
    return std::string(text);
}

std::optional<NSError> clientError(const HttpResponse& response)
{
    if (response.succeeded())
        return std::nullopt;
    return NSError { NSURLErrorDomain, urlErrorCode(response.error), std::string(httpErrorName(response.error)) };
}

NSError transportError(const HttpResponse& response, const std::optional<std::string>& text, const std::optional<NSError>& client)
{
    // Details the client's error already carries are kept, and the two message keys are added to
    // them.
    Value userInfo = client ? client->userInfo : Value();
    if (!userInfo.isDictionary())
        userInfo = Value::dictionary();
    bool serverFault = response.status >= 500 && response.status <= 599;
    userInfo.set(userFriendlyKey, serverFault ? "服务器出了点问题" : "连接请求失败，请重试");
    userInfo.set(sdkErrorInfoKey, "the HTTP client returned an error");
    std::string description = client ? client->localizedDescription : "HTTP status " + std::to_string(response.status);
    // Having a text decides first, even when the client reported an error too: status 404 with a
    // readable body gives 991404.
    if (text)
        return { ZRBaseRequest::httpErrorDomain, ZRBaseRequest::httpErrorBase + response.status, description, userInfo };
    std::string domain = client ? client->domain : std::string(ZRBaseRequest::httpErrorDomain);
    // The code is negative, so subtracting it counts upwards from the base: -1001 gives 993000 +
    // 1001 = 994001.
    if (client && TextUtil::equalsIgnoringASCIICase(client->domain, NSURLErrorDomain) && client->code < 0)
        return { domain, ZRBaseRequest::urlErrorBase - client->code, description, userInfo };
    return { domain, ZRBaseRequest::transportErrorCode, description, userInfo };
}

NSError jsonError(const std::optional<std::string>& text)
{
    // The answer text goes into the details for diagnosis; an empty or unreadable body gets the
    // fixed message instead.
    std::string info = text && !text->empty() ? "error with response : " + *text : "jsonData decoding error";
    return { ZRBaseRequest::jsonErrorDomain, ZRBaseRequest::jsonErrorCode, "the answer is not a JSON object",
        Value::dictionary({ { userFriendlyKey, "数据获取失败，请重试" }, { sdkErrorInfoKey, info } }) };
}

// An "error_code" that is missing, null or reads as 0 (a number or a
// numeric text) means success.
bool isServiceError(const Value& errorCode)
{
    if (errorCode.isNull())
        return false;
    // An empty text counts as no code, just like null.
    if (errorCode.isString() && errorCode.asString().empty())
        return false;
    return errorCode.intValue() != 0;
}

NSError apiError(const Value& answer)
{
    // The details start from the whole answer, so the service's own fields reach the delegate
    // beside the two message keys.
    Value userInfo = answer;
    userInfo.set(userFriendlyKey, "数据请求错误");
    userInfo.set(sdkErrorInfoKey, "server returned error");
    long code = answer["error_code"].intValue();
    return { ZRBaseRequest::apiErrorDomain, code, "server returned error", userInfo };
}

}

void ZRBaseRequest::main()
{
    start();
}

void ZRBaseRequest::start()
{
}

ZRBaseRequest::Outcome ZRBaseRequest::outcomeOfResponse(const HttpResponse& response)
{
    auto client = clientError(response);
    auto text = bodyText(response.body);
    // Transport failures come first: a 500 whose body holds an "error_code" is reported as 991500,
    // that code is not looked at, and the JSON handed over is empty.
    if (response.status != 200 || client)
        return { Value(), transportError(response, text, client) };
    // Unreadable text becomes null here and so ends as a JSON error, as does valid JSON that is an
    // array or a plain value.
    Value parsed = text ? JSON::parseOrNull(*text) : Value();
    if (!parsed.isDictionary())
        return { parsed, jsonError(text) };
    if (isServiceError(parsed["error_code"]))
        return { parsed, apiError(parsed) };
    return { std::move(parsed), std::nullopt };
}

HttpResponse ZRBaseRequest::runExchange(HttpRequest& request)
{
    request.setPersistentConnection(false);
    // The limit applies to each attempt, so an exchange that times out twice with the default
    // waits through 15 seconds without progress two times.
    request.setTimeout(timeout);
    HttpResponse response = request.runSynchronously();
    // One more attempt after a time-out, none after any other failure.
    if (response.error == HttpError::Timeout && !isCancelled())
        response = request.runSynchronously();
    return response;
}

void ZRBaseRequest::startRequest(const std::shared_ptr<HttpRequest>& request)
{
    // Ending here makes no delegate call, neither success nor failure.
    if (!request || isCancelled())
        return;
    auto outcome = outcomeOfResponse(runExchange(*request));
    m_jsonData = std::move(outcome.jsonData);
    m_reqError = std::move(outcome.error);
    // The block holds a strong reference, so the request lives until its delegate was told.
    // shared_from_this needs the request to be owned by a shared_ptr, as the factories arrange.
    auto self = std::static_pointer_cast<ZRBaseRequest>(shared_from_this());
    RunLoop::main().runOnMainAndWait([self] {
        if (self->m_reqError)
            self->requestFailed();
        else
            self->requestSucceeded();
    });
}

void ZRBaseRequest::requestSucceeded()
{
    if (isCancelled())
        return;
    // The lock keeps the delegate alive during the call; if it is already gone, the result is
    // dropped silently.
    if (auto target = delegate.lock())
        target->onZRRequestSucceeded_JsonData(*this, m_jsonData);
}

void ZRBaseRequest::requestFailed()
{
    if (isCancelled() || !m_reqError)
        return;
    if (auto target = delegate.lock())
        target->onZRRequestFailed_Error(this, *m_reqError);
}

std::string ZRBaseRequest::getTimeNow()
{
    // At 7 seconds and 45 milliseconds this gives "07045".
    return DateFormatter("ssSSS").stringFromDate(Date::now());
}
