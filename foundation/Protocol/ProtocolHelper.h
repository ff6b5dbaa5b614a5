#pragma once

#include "platform/foundation/Value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class HttpRequest;
class OperationQueue;
struct HttpResponse;

// The older request class: a JSON request with a finish and a fail block,
// an optional answer from its cache first, a process-wide queue with a limit
// on running requests and priorities, and cancellation by key, by class or
// wholesale. The app itself uses its class-level services: the two reply
// cache folders, keyed cancellation and the user agent.
//
// Requests live in shared pointers (protocol<T>()); everything runs on the
// main thread. Each request answers once: a cached answer takes the blocks,
// and the network reply that follows reaches only the hooks.
class ProtocolHelper : public std::enable_shared_from_this<ProtocolHelper> {
public:
    // The reply, or the request's cached first value; the request itself.
    using FinishBlock = std::function<void(const Value& result, ProtocolHelper& request)>;
    // An error ({"domain", "code", "userInfo"}) or the parsed failure
    // reply, and the HTTP status (-1 when nothing was sent).
    using FailBlock = std::function<void(const Value& errorOrReply, long status)>;
    using CancelBlock = std::function<void(const Value& first, const Value& second)>;

    static constexpr const char* errorDomain = "wvtx-iOS-ProtocolHelper";

    ProtocolHelper();
    virtual ~ProtocolHelper();
    ProtocolHelper(const ProtocolHelper&) = delete;
    ProtocolHelper& operator=(const ProtocolHelper&) = delete;

    // The cache folders in Caches, created when missing.
    static std::string protocolCacheDir();
    static std::string persistenceProtocolCacheDir();
    // The archive file of a key: the base path, then "-" and the key when it
    // is not empty, the key written so that it never leaves the folder.
    static std::string archivePath(const std::string& basePath, std::string_view key);

    template<typename T = ProtocolHelper>
    static std::shared_ptr<T> protocol()
    {
        return std::make_shared<T>();
    }
    // The same, keeping itself alive while it runs.
    template<typename T = ProtocolHelper>
    static std::shared_ptr<T> protocolAutoRelease()
    {
        auto request = std::make_shared<T>();
        request->autoRetainRelease = true;
        return request;
    }
    // A subclass that offers a shared request gives its own.
    static std::shared_ptr<ProtocolHelper> shareProtocol();
    // A queue of the HTTP client with 4 operations at a time; the requests
    // of this class do not use it.
    static OperationQueue& shareNetworkQueue();

    // Cancels the cancellable requests, waiting ones first, and takes them
    // out of the lists; running ones free their places for waiting ones.
    static void cancelSameKeyRequestsWithKey(std::string_view key);
    template<typename T>
    static void cancelSameKindRequestsWithRequestClass()
    {
        cancelMatching([](const ProtocolHelper& request) { return dynamic_cast<const T*>(&request) != nullptr; });
    }
    static void cancelEnableCancelRequests();
    // Every request, cancellable or not.
    static void cancelAllRequests();

    static void setMaxExcutingRequestCount(int count);
    static int maxExcutingRequestCount();
    static void setConnectionUA(const std::string& userAgent);
    static size_t runningCount();
    static size_t waitingCount();

    void requestWithSusessBlock_FailBlock(FinishBlock finish, FailBlock fail);
    // Runs the request now, or queues it behind higher priorities.
    void startRequest();
    void cancel();
    bool reachablityToInternet() const;

    void cacheProtocol_withKey(const Value& object, std::string_view key);
    // The empty string when there is no file.
    Value getProtocolCacheDataWithKey(std::string_view key) const;
    std::string protocolCacheFileName() const;
    virtual std::string className() const;

    const std::shared_ptr<HttpRequest>& hclRequest() const { return m_hclRequest; }

    Dictionary postDictionary;
    Dictionary headerDictionary;
    Dictionary fileDictionary;
    Value cacheLParam;
    Value cacheRParam;
    Dictionary internalErrorUserInfo;
    bool startManual = false;
    bool async = true;
    bool useCache = true;
    bool autoRetainRelease = false;
    bool isPersistenceCache = false;
    bool enableCanceled = true;
    int timeOut = 15;
    int resultCode = 0;
    int requestPriority = 5;
    std::string requestMethod = "POST";
    std::string requestUrl;
    FinishBlock finishBlock;
    FailBlock failBlock;
    Value ext_args;
    std::string requestKey;
    CancelBlock cancelBlock;

protected:
    // Hooks for subclasses.
    virtual void dataFromCache();
    // The parsed reply; clear `success` to refuse it.
    virtual Value handleSusessParam_Susess(const std::string& text, bool& success);
    virtual Value handleFailParam(const std::string& text);
    virtual void requestWillStart() { }
    virtual void requestDidStart() { }

private:
    static void cancelMatching(const std::function<bool(const ProtocolHelper&)>& matches);
    static void startNextWaiting();

    void buildHttpRequest();
    void dropHttpRequest();
    void finish(const HttpResponse& response);
    void fail(const HttpResponse& response);
    void leaveRunningList();
    void deliverFinish(const Value& result);
    void deliverFail(const Value& errorOrReply, long status);
    void dropBlocks();
    Value error(int code, const Dictionary& userInfo = {}) const;
    void logStart() const;

    std::shared_ptr<HttpRequest> m_hclRequest;
    std::shared_ptr<ProtocolHelper> m_selfRetain;
};
