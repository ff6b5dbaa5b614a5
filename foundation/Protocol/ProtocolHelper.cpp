/*
 * Runs JSON requests under a shared limit, with a waiting list ordered by priority.
 * requestWithSusessBlock_FailBlock() answers from the cache if asked to, builds the HTTP request
 * and calls startRequest(), which runs it or queues it. The response comes back through finish()
 * or fail(), which hand the outcome to one block and then free the place for the next waiting
 * request. The lists, limit and user agent are shared by all requests, and nothing here locks
 * them.
 */
#include "foundation/Protocol/ProtocolHelper.h"

#include "foundation/ClassName.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/URL.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpTransfer.h"
#include "platform/net/Reachability.h"

#include <algorithm>
#include <cstdio>

namespace {

using RequestList = std::vector<std::shared_ptr<ProtocolHelper>>;

// The front of the waiting list starts next; the running list holds strong references, which keep
// its requests alive until they leave it.
struct ClassState {
    RequestList waiting;
    RequestList running;
    int maxRunning = 4;
    std::string userAgent;
};

ClassState& state()
{
    // Never destroyed, so a request that ends while the program exits still finds the lists.
    static auto* shared = new ClassState;
    return *shared;
}

std::string cacheFolder(const char* name)
{
    // Checked on each call, so a folder removed while the program runs is made again.
    std::string path = Sandbox::cachesDirectory() + "/" + name;
    if (!FileSystem::isDirectory(path))
        FileSystem::createDirectory(path);
    return path;
}

bool isSuccessStatus(long status)
{
    // 204 and 304 normally carry no body; finish() then reports success with a null value.
    return status == 200 || status == 204 || status == 304;
}

bool removeFrom(RequestList& list, const ProtocolHelper* request)
{
    return std::erase_if(list, [request](const auto& entry) { return entry.get() == request; }) > 0;
}

std::string headerLines(const Dictionary& headers)
{
    std::string lines;
    for (const auto& [name, value] : headers)
        lines += name + ": " + value.stringValue() + "\n";
    return lines;
}

} // namespace

ProtocolHelper::ProtocolHelper() = default;

ProtocolHelper::~ProtocolHelper()
{
    dropHttpRequest();
}

std::string ProtocolHelper::protocolCacheDir()
{
    return cacheFolder("protocol_cache");
}

std::string ProtocolHelper::persistenceProtocolCacheDir()
{
    return cacheFolder("persistence_protocol_cache");
}

std::string ProtocolHelper::archivePath(const std::string& basePath, std::string_view key)
{
    // An empty key stands for the class's single unkeyed file; any other key gets a file of its
    // own beside it.
    if (key.empty())
        return basePath;
    return basePath + "-" + KeyedArchive::fileNameForKey(key);
}

std::shared_ptr<ProtocolHelper> ProtocolHelper::shareProtocol()
{
    Log::info("please impletion +(id)shareProtocol method and then invoke this method");
    return nullptr;
}

OperationQueue& ProtocolHelper::shareNetworkQueue()
{
    static auto* queue = [] {
        auto* created = new OperationQueue;
        created->setMaxConcurrentOperationCount(4);
        return created;
    }();
    return *queue;
}

void ProtocolHelper::setMaxExcutingRequestCount(int count)
{
    state().maxRunning = count;
    // A higher limit takes effect at once: going from 4 to 6 with four running and three waiting
    // starts two. A lower one stops nothing; running requests finish and no new one starts until
    // the count falls below it.
    startNextWaiting();
}

int ProtocolHelper::maxExcutingRequestCount()
{
    return state().maxRunning;
}

void ProtocolHelper::setConnectionUA(const std::string& userAgent)
{
    state().userAgent = userAgent;
}

size_t ProtocolHelper::runningCount()
{
    return state().running.size();
}

size_t ProtocolHelper::waitingCount()
{
    return state().waiting.size();
}

void ProtocolHelper::cancelSameKeyRequestsWithKey(std::string_view key)
{
    // An empty key would otherwise match all the requests that have no key.
    if (key.empty())
        return;
    cancelMatching([key](const ProtocolHelper& request) { return request.requestKey == key; });
}

void ProtocolHelper::cancelEnableCancelRequests()
{
    cancelMatching([](const ProtocolHelper&) { return true; });
}

void ProtocolHelper::cancelMatching(const std::function<bool(const ProtocolHelper&)>& matches)
{
    auto& shared = state();
    // Waiting requests go first. Cancelling a running one starts the next in line, which could
    // otherwise be a request about to be cancelled too.
    for (RequestList* list : { &shared.waiting, &shared.running }) {
        RequestList cancelled;
        for (const auto& request : *list) {
            // Collected before cancelling because cancel() erases from the list being walked.
            if (request->enableCanceled && matches(*request))
                cancelled.push_back(request);
        }
        for (const auto& request : cancelled)
            request->cancel();
    }
}

void ProtocolHelper::cancelAllRequests()
{
    auto& shared = state();
    // Both lists are emptied first, so cancel() finds the request in neither and starts no
    // replacement. enableCanceled is not consulted here.
    RequestList waiting = std::exchange(shared.waiting, {});
    RequestList running = std::exchange(shared.running, {});
    for (const auto& request : waiting)
        request->cancel();
    for (const auto& request : running)
        request->cancel();
}

void ProtocolHelper::startNextWaiting()
{
    auto& shared = state();
    // Both sizes are read again each round, since a request may end inside startRequest() and free
    // its place. The cast keeps the comparison signed, so a negative limit starts nothing.
    while (!shared.waiting.empty() && static_cast<int>(shared.running.size()) < shared.maxRunning) {
        auto next = shared.waiting.front();
        shared.waiting.erase(shared.waiting.begin());
        next->startRequest();
    }
}

bool ProtocolHelper::reachablityToInternet() const
{
    return Reachability::forInternetConnection()->isReachable();
}

std::string ProtocolHelper::className() const
{
    return ClassName::of(*this);
}

void ProtocolHelper::requestWithSusessBlock_FailBlock(FinishBlock finish, FailBlock fail)
{
    // A block may release the caller's last reference to this request while the method is still
    // running.
    auto keepAlive = weak_from_this().lock();
    finishBlock = std::move(finish);
    failBlock = std::move(fail);
    if (useCache) {
        dataFromCache();
        // Either value counts as a hit, but only cacheLParam is delivered. Delivery uses up the
        // blocks, so the network answer that follows reaches no block unless new ones were set
        // meanwhile.
        if (!cacheLParam.isNull() || !cacheRParam.isNull())
            deliverFinish(cacheLParam);
        else if (!reachablityToInternet())
            deliverFail(Value(), -1);
        cacheLParam = Value();
        cacheRParam = Value();
    }
    // Calling again on the same object abandons its earlier HTTP request silently.
    dropHttpRequest();
    if (!requestUrl.empty() && reachablityToInternet()) {
        buildHttpRequest();
        // With startManual the request is built but idle until the caller invokes startRequest().
        if (!startManual)
            startRequest();
        return;
    }
    // When the cache is in use, being offline has already been reported above.
    if (!useCache)
        deliverFail(error(-3), -1);
}

void ProtocolHelper::buildHttpRequest()
{
    m_hclRequest = HttpRequest::create(requestUrl);
    HttpRequest& request = *m_hclRequest;
    if (!state().userAgent.empty())
        request.setUserAgent(state().userAgent);
    for (const auto& [name, value] : headerDictionary)
        request.setHeader(name, value.stringValue());
    for (const auto& [name, path] : fileDictionary)
        request.addFile(name, path.stringValue());
    request.setMethod(requestMethod);
    request.setUseCookiePersistence(false);
    request.setPersistentConnection(false);
    request.setTimeout(timeOut);
    request.setHeader("Accept", "application/json");
    request.setHeader("Content-Type", "application/json");
    // The body is written now, so later changes to postDictionary do not reach this HTTP request.
    request.setBody(JSON::write(Value(postDictionary), true).value_or("{}"));

    // This object owns the HTTP request; a strong reference in its callbacks would make the two
    // keep each other alive.
    std::weak_ptr<ProtocolHelper> weakSelf = weak_from_this();
    request.setOnFinished([weakSelf](HttpRequest& done) {
        if (auto self = weakSelf.lock())
            self->finish(done.response());
    });
    request.setOnFailed([weakSelf](HttpRequest& done) {
        if (auto self = weakSelf.lock())
            self->fail(done.response());
    });
}

void ProtocolHelper::dropHttpRequest()
{
    if (!m_hclRequest)
        return;
    // Callbacks go before the cancel, so the cancel cannot come back through fail().
    m_hclRequest->clearCallbacks();
    m_hclRequest->cancel();
    m_hclRequest.reset();
}

void ProtocolHelper::startRequest()
{
    auto self = shared_from_this();
    auto& shared = state();
    if (static_cast<int>(shared.running.size()) >= shared.maxRunning) {
        // Before the first waiting request of a lower or equal priority.
        auto place = std::find_if(shared.waiting.begin(), shared.waiting.end(),
            [this](const auto& waiting) { return waiting->requestPriority <= requestPriority; });
        // Equal priorities put the newest first: a 3 joining 5, 3, 1 goes between the 5 and the
        // older 3.
        shared.waiting.insert(place, self);
        return;
    }
    shared.running.push_back(self);
    requestWillStart();
    logStart();
    // The extra self reference lasts until leaveRunningList() or cancel() drops it.
    if (autoRetainRelease)
        m_selfRetain = self;
    // Reached when startRequest() is called with nothing built; the place just taken is given back
    // at once.
    if (!m_hclRequest) {
        deliverFail(error(-3), -1);
        leaveRunningList();
        return;
    }
    if (async) {
        m_hclRequest->start();
        requestDidStart();
        return;
    }
    // The synchronous transfer blocks until the response is there, so the hook has to run before
    // it.
    requestDidStart();
    HttpResponse response = HttpTransfer(*m_hclRequest).run();
    if (response.succeeded())
        finish(response);
    else
        fail(response);
}

void ProtocolHelper::finish(const HttpResponse& response)
{
    auto self = shared_from_this();
    std::string text = response.text();
    // The status is judged before the body: a 404 with a JSON body gives the fail block that
    // parsed body and 404, while a 200 whose body is not JSON gives error -2 and 200.
    if (!isSuccessStatus(response.status)) {
        deliverFail(handleFailParam(text), response.status);
    } else if (text.empty()) {
        bool success = true;
        // The hook still runs for an empty body, but its result and its success flag are not used.
        handleSusessParam_Susess(text, success);
        deliverFinish(Value());
    } else if (JSON::parse(text).ok()) {
        bool success = true;
        Value result = handleSusessParam_Susess(text, success);
        // A subclass can refuse a well-formed answer by clearing the flag, which turns it into
        // error -3.
        if (success)
            deliverFinish(result);
        else
            deliverFail(error(-3, internalErrorUserInfo), response.status);
    } else {
        Log::info("{}: response not json object", className());
        deliverFail(error(-2), response.status);
    }
    // Last on purpose: a request started from a block still counts this one as running, so at a
    // full limit it queues and is picked up here.
    leaveRunningList();
}

void ProtocolHelper::fail(const HttpResponse& response)
{
    auto self = shared_from_this();
    Log::info("{}:fail-{} \nparam:\n*********************************************\n{}\n{}\n*********************************************\n",
        className(), Log::safeURL(requestUrl), response.text(), response.errorMessage);
    deliverFail(handleFailParam(response.text()), response.status);
    leaveRunningList();
}

void ProtocolHelper::leaveRunningList()
{
    // The caller must hold its own reference, since these two lines may drop all the others.
    m_selfRetain.reset();
    removeFrom(state().running, this);
    startNextWaiting();
}

void ProtocolHelper::cancel()
{
    auto keepAlive = weak_from_this().lock();
    removeFrom(state().waiting, this);
    bool wasRunning = removeFrom(state().running, this);
    dropHttpRequest();
    // Taken out before the call, so a cancel() from inside the block does not run it again. The
    // finish and fail blocks are then dropped without being called.
    if (auto cancelled = std::exchange(cancelBlock, nullptr))
        cancelled(Value(), Value());
    finishBlock = nullptr;
    failBlock = nullptr;
    m_selfRetain.reset();
    // A cancelled running request frees its place for a waiting one.
    if (wasRunning)
        startNextWaiting();
}

void ProtocolHelper::deliverFinish(const Value& result)
{
    // The block is moved out and all three are cleared before the call, so one outcome is
    // delivered at most, and a block that sets new ones for another round does not lose them.
    auto block = std::move(finishBlock);
    dropBlocks();
    if (block)
        block(result, *this);
}

void ProtocolHelper::deliverFail(const Value& errorOrReply, long status)
{
    auto block = std::move(failBlock);
    dropBlocks();
    if (block)
        block(errorOrReply, status);
}

void ProtocolHelper::dropBlocks()
{
    finishBlock = nullptr;
    failBlock = nullptr;
    cancelBlock = nullptr;
}

Value ProtocolHelper::error(int code, const Dictionary& userInfo) const
{
    // The code tells failures apart: -2 for an answer that is not JSON, -3 for a request that
    // could not be made or an answer the success hook refused.
    return Value::dictionary({ { "domain", errorDomain }, { "code", code }, { "userInfo", Value(userInfo) } });
}

void ProtocolHelper::dataFromCache()
{
    // The base class has no cached answer; an override reports a hit by setting either value.
    cacheLParam = Value();
    cacheRParam = Value();
}

Value ProtocolHelper::handleSusessParam_Susess(const std::string& text, bool& success)
{
    success = true;
    return JSON::parseOrNull(text);
}

Value ProtocolHelper::handleFailParam(const std::string& text)
{
    return JSON::parseOrNull(text);
}

std::string ProtocolHelper::protocolCacheFileName() const
{
    // The name comes from the object's own class, so subclasses do not share files.
    return (isPersistenceCache ? persistenceProtocolCacheDir() : protocolCacheDir()) + "/" + className();
}

void ProtocolHelper::cacheProtocol_withKey(const Value& object, std::string_view key)
{
    KeyedArchive::writeValue(archivePath(protocolCacheFileName(), key), key, object);
}

Value ProtocolHelper::getProtocolCacheDataWithKey(std::string_view key) const
{
    // An absent entry reads as "", not null, so dataFromCache() overrides should test for the
    // empty text before counting it as a hit.
    return KeyedArchive::readValue(archivePath(protocolCacheFileName(), key), key).value_or(Value(""));
}

void ProtocolHelper::logStart() const
{
    // Leaves early so that the message is not put together when nobody will log it.
    if (!Log::isEnabled(Log::Level::Info))
        return;
    // Headers and cookies are written as "name: value" lines, which the
    // logging facility redacts ("k", "c", Cookie and the passport cookies).
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
    std::string message = "\n*********************************************\n" + className() + " <" + address
        + ">: request start-" + Log::safeURL(requestUrl);
    if (!postDictionary.empty())
        message += "\nrequest-param:{" + JSON::write(Value(postDictionary), true).value_or("") + "}\n";
    if (m_hclRequest) {
        auto cookies = HttpCookieStorage::shared().cookiesForURL(URL(requestUrl));
        if (!cookies.empty())
            message += "\nrequest-cookie:{Cookie: " + HttpCookieStorage::cookieHeader(cookies) + "\n}\n";
    }
    message += "\nrequest-method:" + requestMethod;
    if (!headerDictionary.empty())
        message += "\nrequest-header:{\n" + headerLines(headerDictionary) + "}\n";
    if (!fileDictionary.empty())
        message += "\nrequest-file:{\n" + headerLines(fileDictionary) + "}\n";
    // The message is passed as an argument, not as the format, because its JSON braces would be
    // read as placeholders.
    Log::info("{}\n*********************************************", message);
}
