/*
 * Serves the category list from the archive while it is fresh and from the server otherwise.
 * startRequest makes that choice and falls through to enLoad, whose answer renews the stored list
 * and its time stamp. The list alone is stored, not the whole answer, so the delegate gets the
 * same form either way.
 */
#include "Protocol/QGGame/QGClassifyRequest.h"

#include "Protocol/QGGame/QGGameFailureToast.h"
#include "Protocol/QGGame/QGGameListRequest.h"
#include "shell/Config.h"

#include <cmath>

QGClassifyRequest::QGClassifyRequest()
{
    requestUrl = QGGameListRequest::addressForPath("classify/newTypes");
}

QGClassifyRequest::QGClassifyRequest(std::weak_ptr<RequestDelegate> delegate)
    : QGClassifyRequest()
{
    this->delegate = std::move(delegate);
}

void QGClassifyRequest::startRequest()
{
    auto refreshed = Config::lastRefreshDateForKey(kRefreshKey);
    auto stored = getProtocolCacheDataWithKey(kCacheKey);
    // The interval is negative for a past date, hence fabs: a stamp 1700 seconds old is fresh, one
    // 1900 seconds old is not. A stamp far in the future, as after a clock change, also counts as
    // stale.
    bool fresh = refreshed && std::fabs(refreshed->timeIntervalSinceNow()) <= kStoredListLifetime;
    if (fresh && stored && !stored->isNull()) {
        // The delegate is called before startRequest returns, so it must be set and ready by then.
        if (auto listener = delegate.lock())
            listener->requestSuccessed_result(*this, RequestResult { *stored, nullptr });
        return;
    }
    enLoad();
}

void QGClassifyRequest::enLoad()
{
    // Names the base version on purpose; a plain startRequest() would run the override above and
    // could come back here without end.
    RequestBase::startRequest();
}

RequestResult QGClassifyRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    const Value& list = result["data"]["list"];
    // Without a list neither stamp nor archive changes, so a bad answer does not pass for a fresh
    // one.
    if (!list.isArray())
        return RequestResult {};
    Config::setLastRefreshDate_forKey(Date::now(), kRefreshKey);
    cacheProtocol_withKey(list, kCacheKey);
    return RequestResult { list, nullptr };
}

void QGClassifyRequest::handleRequestFailed_errorCode(RequestHelper& request, int32_t errorCode)
{
    // Calls the RequestHelper version by name, past any RequestBase handling, and then shows the
    // game list's own toast.
    RequestHelper::handleRequestFailed_errorCode(request, errorCode);
    QGGameFailureToast::show(*this, errorCode, true);
}
