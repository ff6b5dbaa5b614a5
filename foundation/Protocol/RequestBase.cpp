/*
 * Holds a content request back, while checkActive is set, until the device has a confirmed user
 * id. startRequest() collects the headers and lets the base build the HTTP request, and
 * requestWillStart() then sends it or waits for the user-id step. The step answers through the
 * delegate methods: success refreshes the headers and sends the request already built, failure
 * schedules a whole new start. Requests share the confirmation flag and the width of the HTTP
 * queue, while retryCount belongs to one object.
 */
#include "foundation/Protocol/RequestBase.h"

#include "foundation/NSLocalizedString.h"
#include "foundation/Protocol/DeviceActivation.h"
#include "foundation/Protocol/RequestCredentials.h"
#include "foundation/ToastPresenter.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URLEncoding.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/ServiceSettings.h"

namespace {

constexpr double kStepRetryDelay = 1.0;

void setSharedQueueWidth(int width)
{
    HttpRequest::sharedQueue().setMaxConcurrentOperationCount(width);
}

// The toast for a failure while the network is reachable; none for codes
// that are not HTTP errors.
const char* failureMessage(int32_t code)
{
    // Tested before the ranges, because 408, 502 and 504 also lie inside them: 504 gives the
    // network text, 500 the loading text, and 302 or -100 no toast.
    if (code == 0 || code == 408 || code == 502 || code == 504)
        return "网络不太给力哦，一会再试试~";
    if ((code >= 400 && code <= 499) || (code >= 500 && code <= 599))
        return "数据加载异常，请稍后重试";
    return nullptr;
}

} // namespace

RequestBase::RequestBase()
{
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi");
}

RequestBase::~RequestBase()
{
    RunLoop::main().cancelPreviousPerformRequests(this);
}

void RequestBase::setCredentialHeaders()
{
    auto& credentials = RequestCredentials::current();
    std::string uid = credentials.currentUid();
    // Returning here leaves "k" and "c" already in headerDictionary untouched; PrtocolActive
    // relies on that for the credentials of its new id.
    if (uid.empty() || !autoAppendUidParam)
        return;
    std::string key;
    std::string encrypted;
    credentials.generateUidWithKey_encryptString_Uid(key, encrypted, uid);
    headerDictionary.set("k", key);
    headerDictionary.set("c", encrypted);
}

void RequestBase::setCommonHeaders()
{
    headerDictionary.set("v", "3.0");
    headerDictionary.set("i", RequestCredentials::current().connectionUserAgent());
    headerDictionary.set("User-Agent-ProXY", "iphone");
}

void RequestBase::startRequest()
{
    // The headers must be in the dictionary first, since the base start copies them to the HTTP
    // request.
    setCredentialHeaders();
    setCommonHeaders();
    RequestHelper::startRequest();
}

void RequestBase::requestWillStart()
{
    auto& credentials = RequestCredentials::current();
    if (!checkActive || (!credentials.currentUid().empty() && credentials.isActivateSuccess())) {
        RequestHelper::requestWillStart();
        return;
    }
    // Counts 0, 1 and 2 wait for the step and the fourth pass reports -100, so even the third
    // failure is followed by one more delayed start. A step that succeeds does not reset the
    // count.
    int32_t attempt = retryCount++;
    if (attempt >= 3) {
        reportFailure(-100);
        return;
    }
    // Nothing else runs while the step runs.
    setSharedQueueWidth(stepQueueWidth);
    // shared_from_this() throws unless a shared pointer owns the request. The HTTP request stays
    // built but unsent meanwhile.
    DeviceActivation::waitForId(std::static_pointer_cast<RequestBase>(shared_from_this()));
}

void RequestBase::requestSuccessed_result(RequestHelper&, const RequestResult&)
{
    RequestCredentials::current().setIsActivateSuccess(true);
    setSharedQueueWidth(normalQueueWidth);
    // This run's HTTP request was built before the id existed.
    updateRequestHeader();
    // Calls the base directly, as the virtual method would run the id check again. If the HTTP
    // request has been dropped meanwhile, nothing is sent.
    RequestHelper::requestWillStart();
}

void RequestBase::requestFailed_errorCode(RequestHelper&, int32_t)
{
    // With the flag down, a stored id no longer passes the check in requestWillStart().
    RequestCredentials::current().setIsActivateSuccess(false);
    std::weak_ptr<RequestHelper> weakSelf = weak_from_this();
    RunLoop::main().performAfterDelay(this, kStepRetryDelay, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->startRequest();
    });
}

void RequestBase::cancel()
{
    RunLoop::main().cancelPreviousPerformRequests(this);
    DeviceActivation::stopWaiting(*this);
    RequestHelper::cancel();
}

void RequestBase::updateRequestHeader()
{
    setCredentialHeaders();
    if (!hclRequest())
        return;
    for (const auto& [name, value] : headerDictionary)
        hclRequest()->setHeader(name, value.stringValue());
}

void RequestBase::handleRequestFailed_errorCode(RequestHelper& request, int32_t errorCode)
{
    RequestHelper::handleRequestFailed_errorCode(request, errorCode);
    if (isSilenceRequest || !showFailToast)
        return;
    // Reachability is asked first, so an offline device gets the network text whatever the code,
    // -300 included.
    if (!reachablityToInternet()) {
        ToastPresenter::showMessage(NSLocalizedString("Network unreachable string"));
        return;
    }
    if (const char* message = failureMessage(errorCode))
        ToastPresenter::showMessage(message);
}

void RequestBase::AppendUrlByParams(const Dictionary& params)
{
    if (params.empty())
        return;
    QueryItems items;
    items.reserve(params.size());
    for (const auto& [name, value] : params)
        items.emplace_back(name, value.stringValue());
    // Calls add up: "list" with page=2 becomes "list?page=2", and a second call with size=10 makes
    // it "list?page=2&size=10". A name passed in two calls appears twice.
    requestUrl += requestUrl.find('?') == std::string::npos ? "?" : "&";
    requestUrl += URLEncoding::queryString(items);
}

std::string RequestBase::lastRequestStoreKey() const
{
    // Objects of one class share this key, and so the stored time.
    return className() + "-lastRequestStoreKey-defadfwf";
}

void RequestBase::storeRequestTime()
{
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setDouble_forKey(Date::now().timeIntervalSince1970(), lastRequestStoreKey());
}

std::optional<Date> RequestBase::lastRequestTime() const
{
    Value stored = NSUserDefaults::standardUserDefaults()->objectForKey(lastRequestStoreKey());
    // A class that has stored no time gives no date, rather than one in 1970.
    if (!stored.isNumber())
        return std::nullopt;
    return Date(stored.doubleValue());
}
