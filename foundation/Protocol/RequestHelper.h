#pragma once

#include "foundation/Protocol/RequestDelegate.h"
#include "foundation/Protocol/RequestResult.h"
#include "platform/foundation/Value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class HttpRequest;

// The request object every HTTP request of the app is built on: what one
// request needs (method, address, time-out, JSON body fields, headers,
// files), sent through the HTTP client's shared queue, the answer
// classified and parsed, and the outcome reported once per run: the
// request's own hook first, then the delegate, otherwise the blocks.
//
// Request objects live in shared pointers (make them with std::make_shared)
// and are used on the main thread. Starting again drops the run in flight
// without reporting it; destroying the object cancels it. The same object
// keeps an archive of replies per request class and key for offline use.
class RequestHelper : public std::enable_shared_from_this<RequestHelper> {
public:
    using SuccessBlock = std::function<void(RequestHelper& request, const RequestResult& result)>;
    // The error code as decimal text ("-300").
    using FailBlock = std::function<void(RequestHelper& request, const std::string& errorCode)>;

    RequestHelper();
    virtual ~RequestHelper();
    RequestHelper(const RequestHelper&) = delete;
    RequestHelper& operator=(const RequestHelper&) = delete;

    virtual void startRequest();
    void requestWithSusessBlock_FailBlock(SuccessBlock success, FailBlock fail);
    // Stops the run in flight; nothing is reported for it.
    virtual void cancel();
    // Stops the runs in flight of every request object whose requestKey is
    // `key`, as cancel() does. An empty key stops nothing.
    static void cancelRequestsWithKey(std::string_view key);
    // A run is on its way: started, neither reported nor dropped yet.
    bool isRequesting() const { return m_requesting; }

    // Hands the prepared HTTP request to the shared queue.
    virtual void requestWillStart();
    // Turns the parsed reply into what the caller receives; the parsed
    // reply unchanged by default.
    virtual RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result);
    // Sees every failure first; nothing by default.
    virtual void handleRequestFailed_errorCode(RequestHelper& request, int32_t errorCode);

    virtual bool reachablityToInternet() const;

    // The reply archive: "protocol_cache" (or "persistence_protocol_cache"
    // with isPersistenceCache) in Caches, one file per class and key.
    static std::string protocolCacheDir();
    static std::string persistenceProtocolCacheDir();
    std::string protocolCacheFileName() const;
    // Replaces the file atomically; failures are not reported.
    void cacheProtocol_withKey(const Value& value, std::string_view key);
    void cacheProtocol_withKey(const ModelBase& model, std::string_view key);
    // Nothing when no file is there or it holds nothing under the key.
    std::optional<Value> getProtocolCacheDataWithKey(std::string_view key) const;
    template<typename T>
    std::shared_ptr<T> getProtocolCacheModelWithKey(std::string_view key) const
    {
        auto archived = getProtocolCacheDataWithKey(key);
        return archived ? ModelBase::unarchive<T>(*archived) : nullptr;
    }

    // The user agent of every request object; none until set.
    static void setConnectionUA(const std::string& userAgent);

    // This object's class name: names its archive files.
    virtual std::string className() const;

    const std::shared_ptr<HttpRequest>& hclRequest() const { return m_hclRequest; }

    Dictionary postDictionary;
    // Extra header fields, name to text.
    Dictionary headerDictionary;
    // File parts of a form body: part name to the path of a local file.
    Dictionary fileDictionary;
    bool isPersistenceCache = false;
    bool useCookiePersistence = false;
    int32_t requestTimeOut = 15;
    std::weak_ptr<RequestDelegate> delegate;
    // Names the requests that cancelRequestsWithKey stops together.
    std::string requestKey;
    std::string requestMethod = "POST";
    std::string requestUrl;
    SuccessBlock successBlock;
    FailBlock failBlock;

protected:
    // The HTTP request of a new run, with this object's callbacks; the old
    // run is dropped first.
    HttpRequest& createHttpRequest();
    void dropHttpRequest();
    void sendHttpRequest();

    void reportSuccess(const RequestResult& result);
    void reportFailure(int32_t errorCode);

    // The HTTP client's callbacks.
    virtual void requestStarted(HttpRequest& request);
    virtual void requestFinished(HttpRequest& request);
    virtual void requestFailed(HttpRequest& request);

private:
    std::string archivePath(std::string_view key) const;

    std::shared_ptr<HttpRequest> m_hclRequest;
    bool m_requesting = false;
};
