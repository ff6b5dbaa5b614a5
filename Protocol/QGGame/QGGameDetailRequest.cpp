/*
 * The game code is fixed at construction, and a successful envelope's data becomes the model that
 * the result, the getter and the button check all share.
 */
#include "Protocol/QGGame/QGGameDetailRequest.h"

#include "Model/Game/QGGameDetail.h"
#include "platform/net/ServiceSettings.h"

QGGameDetailRequest::QGGameDetailRequest(int64_t gameID)
    : m_gameID(gameID)
{
    requestUrl = ServiceSettings::shared().serviceAddress("mobileGameApi") + "game/gameInfo?gameCode=" + std::to_string(gameID);
    requestMethod = "GET";
}

RequestResult QGGameDetailRequest::handleRequestSuccess_result(RequestHelper& request, const Value& result)
{
    // Runs first because the check below reads `response`.
    QGRequestBase::handleRequestSuccess_result(request, result);
    if (response && response->success)
        m_gameDetail = ModelBase::createWithDictionary<QGGameDetail>(response->data);
    return RequestResult { Value(), m_gameDetail };
}

bool QGGameDetailRequest::strategyCodeAndStoreUrlEmpty() const
{
    if (!m_gameDetail)
        return true;
    // Either a nonzero strategy code or a store link is enough to make this false.
    return m_gameDetail->strategyCode == 0 && !m_gameDetail->hasStoreLink();
}
