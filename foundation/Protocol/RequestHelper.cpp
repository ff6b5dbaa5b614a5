/*
 * Runs one HTTP request at a time for an object and reports its outcome to the delegate or a
 * block. startRequest() drops the former run, builds a new HTTP request from the public fields and
 * hands over to requestWillStart(), where subclasses can hold it back. The HTTP callbacks lead to
 * requestFinished() or requestFailed(), and from there through overridable handlers to the report.
 * A list of started objects serves cancelling by key. Values are cached in files named after the
 * class and a key when a caller asks for it.
 */
#include "foundation/Protocol/RequestHelper.h"

#include "foundation/ClassName.h"
#include "foundation/Protocol/ProtocolHelper.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/Reachability.h"

#include <vector>

namespace {

std::string& classUserAgent()
{
    static auto* userAgent = new std::string;
    return *userAgent;
}

bool isRequestSuccessStatus(long status)
{
    return status == 200 || status == 204 || status == 304;
}

// The request objects that started a run, for cancelling by key; main
// thread only. Gone objects and ended runs are left to the next look.
std::vector<std::weak_ptr<RequestHelper>>& startedRequests()
{
    static auto* started = new std::vector<std::weak_ptr<RequestHelper>>;
    return *started;
}

void rememberStarted(const std::shared_ptr<RequestHelper>& request)
{
    auto& started = startedRequests();
    // Tidies while adding, since nothing else removes entries. The object's own entry goes too, so
    // that a restart does not list it twice.
    std::erase_if(started, [&](const auto& entry) {
        auto alive = entry.lock();
        return !alive || !alive->isRequesting() || alive == request;
    });
    started.push_back(request);
}

} // namespace

RequestHelper::RequestHelper() = default;

RequestHelper::~RequestHelper()
{
    dropHttpRequest();
}

void RequestHelper::setConnectionUA(const std::string& userAgent)
{
    classUserAgent() = userAgent;
}

std::string RequestHelper::className() const
{
    return ClassName::of(*this);
}

void RequestHelper::requestWithSusessBlock_FailBlock(SuccessBlock success, FailBlock fail)
{
    // The blocks go in before the start because startRequest() can report -300 before it returns.
    successBlock = std::move(success);
    failBlock = std::move(fail);
    startRequest();
}

void RequestHelper::cancel()
{
    dropHttpRequest();
}

void RequestHelper::cancelRequestsWithKey(std::string_view key)
{
    // An empty key would otherwise match running requests whose own key is empty.
    if (key.empty())
        return;
    // Collected first, with strong references: cancel() is virtual and may lead to a new start,
    // which would change the list being walked.
    std::vector<std::shared_ptr<RequestHelper>> matching;
    for (const auto& entry : startedRequests()) {
        auto request = entry.lock();
        if (request && request->isRequesting() && request->requestKey == key)
            matching.push_back(std::move(request));
    }
    for (const auto& request : matching)
        request->cancel();
}

void RequestHelper::dropHttpRequest()
{
    if (!m_hclRequest)
        return;
    // The callbacks go first, so that cancelling cannot come back as a failure; a run dropped here
    // reports nothing.
    m_hclRequest->clearCallbacks();
    m_hclRequest->cancel();
    m_hclRequest.reset();
    m_requesting = false;
}

HttpRequest& RequestHelper::createHttpRequest()
{
    dropHttpRequest();
    m_hclRequest = HttpRequest::create(requestUrl);
    m_requesting = true;
    // An object that no shared pointer owns is not listed, and its callbacks below find nothing to
    // call.
    if (auto self = weak_from_this().lock())
        rememberStarted(self);
    if (!classUserAgent().empty())
        m_hclRequest->setUserAgent(classUserAgent());
    // The callbacks hold the request object weakly: an owner that lets go
    // of it ends the run (the destructor cancels it).
    std::weak_ptr<RequestHelper> weakSelf = weak_from_this();
    // Turns a member function into a callback that keeps the object alive for the length of the
    // call and does nothing once it is gone.
    auto forward = [weakSelf](void (RequestHelper::*callback)(HttpRequest&)) {
        return [weakSelf, callback](HttpRequest& request) {
            if (auto self = weakSelf.lock())
                ((*self).*callback)(request);
        };
    };
    m_hclRequest->setOnStarted(forward(&RequestHelper::requestStarted));
    m_hclRequest->setOnFinished(forward(&RequestHelper::requestFinished));
    m_hclRequest->setOnFailed(forward(&RequestHelper::requestFailed));
    m_hclRequest->setTimeout(requestTimeOut);
    m_hclRequest->setPersistentConnection(false);
    m_hclRequest->setUseCookiePersistence(useCookiePersistence);
    return *m_hclRequest;
}

void RequestHelper::sendHttpRequest()
{
    if (m_hclRequest)
        m_hclRequest->start();
}

void RequestHelper::startRequest()
{
    // Dropped before the checks, so a start that fails with -300 still ends the run before it.
    dropHttpRequest();
    if (requestUrl.empty() || !reachablityToInternet()) {
        reportFailure(-300);
        return;
    }
    HttpRequest& request = createHttpRequest();
    for (const auto& [name, value] : headerDictionary)
        request.setHeader(name, value.stringValue());
    for (const auto& [name, path] : fileDictionary)
        request.addFile(name, path.stringValue());
    request.setMethod(requestMethod);
    request.setHeader("Accept", "application/json");
    request.setHeader("Content-Type", "application/json");
    // Only an exact "GET" goes without a body; its parameters are in the
    // address.
    if (requestMethod != "GET")
        request.setBody(JSON::write(Value(postDictionary), true).value_or("{}"));
    // Comes last, as this may send at once: what the request needs must be on it by now.
    requestWillStart();
}

void RequestHelper::requestWillStart()
{
    sendHttpRequest();
}

RequestResult RequestHelper::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    return RequestResult { result, nullptr };
}

void RequestHelper::handleRequestFailed_errorCode(RequestHelper&, int32_t)
{
}

bool RequestHelper::reachablityToInternet() const
{
    return Reachability::forInternetConnection()->isReachable();
}

void RequestHelper::requestStarted(HttpRequest&)
{
}

void RequestHelper::requestFinished(HttpRequest& request)
{
    long status = request.statusCode();
    if (!isRequestSuccessStatus(status)) {
        reportFailure(static_cast<int32_t>(status));
        return;
    }
    // An empty body counts as success with a default Value, as with status 204; text that does not
    // parse gives -1 even with status 200.
    std::string text = request.responseText();
    Value parsed;
    if (!text.empty()) {
        auto result = JSON::parse(text);
        if (!result.ok()) {
            reportFailure(-1);
            return;
        }
        parsed = std::move(result.value);
    }
    // The handler runs before the report, so what it stores is in place when the delegate is told.
    reportSuccess(handleRequestSuccess_result(*this, parsed));
}

void RequestHelper::requestFailed(HttpRequest& request)
{
    reportFailure(static_cast<int32_t>(request.statusCode()));
}

void RequestHelper::reportSuccess(const RequestResult& result)
{
    // A delegate or block may let go of this object; it stays alive until
    // the report is done.
    auto keepAlive = weak_from_this().lock();
    // Cleared before the listener is called, because the listener may start this object again and
    // that run sets the flag anew.
    m_requesting = false;
    // A live delegate takes the result alone; the block is called when there is none.
    if (auto listener = delegate.lock()) {
        listener->requestSuccessed_result(*this, result);
        return;
    }
    if (successBlock)
        successBlock(*this, result);
}

void RequestHelper::reportFailure(int32_t errorCode)
{
    auto keepAlive = weak_from_this().lock();
    m_requesting = false;
    // Runs before the delegate or block hears of the failure, and also when neither is set, so a
    // subclass can show its toast either way.
    handleRequestFailed_errorCode(*this, errorCode);
    if (auto listener = delegate.lock()) {
        listener->requestFailed_errorCode(*this, errorCode);
        return;
    }
    if (failBlock)
        failBlock(*this, std::to_string(errorCode));
}

std::string RequestHelper::protocolCacheDir()
{
    return ProtocolHelper::protocolCacheDir();
}

std::string RequestHelper::persistenceProtocolCacheDir()
{
    return ProtocolHelper::persistenceProtocolCacheDir();
}

std::string RequestHelper::protocolCacheFileName() const
{
    // Objects of one class share their files: a class "List" with the key "p1" gets a path ending
    // in "/List-p1". Reading needs the same class, isPersistenceCache and key as writing.
    return (isPersistenceCache ? persistenceProtocolCacheDir() : protocolCacheDir()) + "/" + className();
}

std::string RequestHelper::archivePath(std::string_view key) const
{
    return ProtocolHelper::archivePath(protocolCacheFileName(), key);
}

void RequestHelper::cacheProtocol_withKey(const Value& value, std::string_view key)
{
    KeyedArchive::writeValue(archivePath(key), key, value);
}

void RequestHelper::cacheProtocol_withKey(const ModelBase& model, std::string_view key)
{
    // Stores the model's archived form, so reading the key gives back a Value and not a model.
    cacheProtocol_withKey(model.archivedValue(), key);
}

std::optional<Value> RequestHelper::getProtocolCacheDataWithKey(std::string_view key) const
{
    return KeyedArchive::readValue(archivePath(key), key);
}
