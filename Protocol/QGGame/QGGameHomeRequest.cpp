/*
 * Each list method sets its address and loads at once, so `cacheKey` and `forcedRefresh` must be
 * set before it is called. The load either replays the stored reply or starts a request, and a
 * successful answer stores the reply that later loads replay.
 */
#include "Protocol/QGGame/QGGameHomeRequest.h"

#include "platform/foundation/Date.h"
#include "platform/net/ServiceSettings.h"
#include "shell/Config.h"

#include <cmath>

QGGameHomeRequest::QGGameHomeRequest(std::weak_ptr<RequestDelegate> requestDelegate)
{
    delegate = std::move(requestDelegate);
    requestMethod = "GET";
}

void QGGameHomeRequest::blockList()
{
    loadPath("game/gameBlockList");
}

void QGGameHomeRequest::dailyBoutique()
{
    loadPath("game/dailyRecommendations");
}

void QGGameHomeRequest::deemedToBeFunGameList()
{
    loadPath("game/deemedToBeFunGameList");
}

void QGGameHomeRequest::loadPath(const char* path)
{
    requestUrl = ServiceSettings::shared().serviceAddress("mobileGameApi") + path;
    load();
}

Value QGGameHomeRequest::cacheData() const
{
    if (cacheKey.empty())
        return Value();
    auto stored = Config::lastRefreshDateForKey(cacheKey);
    // A past date gives a negative interval, hence the absolute value: 600 seconds ago is -600 and
    // still fresh. Without a date the age is the whole time since 1970, far beyond 1800.
    double age = stored ? stored->timeIntervalSinceNow() : Date::now().timeIntervalSince1970();
    if (std::fabs(age) > kCacheLifetime)
        return Value();
    return getProtocolCacheDataWithKey(cacheKey).value_or(Value());
}

void QGGameHomeRequest::load()
{
    Value cached = cacheData();
    if (cached.isNull() || forcedRefresh) {
        startRequest();
        return;
    }
    auto listener = delegate.lock();
    if (!listener)
        return;
    // `response` is filled before the delegate is called, because owners read it there just as
    // after a network answer.
    if (cached.isDictionary()) {
        response = std::make_shared<QGServerResponse>();
        response->setAttributesWithDictionary(cached);
    } else {
        response = QGServerResponse::unparsedResponse();
    }
    // Keep this request alive through the call: the delegate may drop it.
    auto self = shared_from_this();
    listener->requestSuccessed_result(*this, RequestResult { cached, nullptr });
}

RequestResult QGGameHomeRequest::handleRequestSuccess_result(RequestHelper& request, const Value& result)
{
    RequestResult envelope = QGRequestBase::handleRequestSuccess_result(request, result);
    // An envelope that reports failure changes neither the last good reply nor its date.
    if (response->success && !cacheKey.empty()) {
        cacheProtocol_withKey(result, cacheKey);
        Config::setLastRefreshDate_forKey(Date::now(), cacheKey);
    }
    return envelope;
}
