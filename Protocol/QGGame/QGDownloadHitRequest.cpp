/*
 * The address is finished only when a hit is sent, and the request then owns itself until one of
 * the two outcome handlers lets go. That makes an instance good for one hit, which is why the
 * static entry point creates a new one each time.
 */
#include "Protocol/QGGame/QGDownloadHitRequest.h"

#include "platform/net/ServiceSettings.h"

namespace {

constexpr const char* kHitPath = "download/hit?type=1&platform_id=2&info_compatible=1&id=";

} // namespace

QGDownloadHitRequest::QGDownloadHitRequest()
{
    requestUrl = ServiceSettings::shared().serviceAddress("mobileGameApi") + kHitPath;
    requestMethod = "GET";
}

void QGDownloadHitRequest::downloadCountGameCode(int64_t gameCode)
{
    auto request = std::make_shared<QGDownloadHitRequest>();
    request->sendDownloadHit(gameCode);
}

void QGDownloadHitRequest::sendDownloadHit(int64_t gameCode)
{
    // Leaves before the self-reference is taken, so a refused code leaves nothing holding the
    // request.
    if (gameCode <= 0)
        return;
    // Appended in place: sending 5 and then 7 on one instance would ask for "id=57".
    requestUrl += std::to_string(gameCode);
    // Senders let go at once; the hit still goes out and answers.
    m_selfWhileRunning = std::static_pointer_cast<QGDownloadHitRequest>(shared_from_this());
    startRequest();
}

RequestResult QGDownloadHitRequest::handleRequestSuccess_result(RequestHelper& request, const Value& result)
{
    m_selfWhileRunning.reset();
    return RequestBase::handleRequestSuccess_result(request, result);
}

void QGDownloadHitRequest::handleRequestFailed_errorCode(RequestHelper& request, int32_t errorCode)
{
    m_selfWhileRunning.reset();
    RequestBase::handleRequestFailed_errorCode(request, errorCode);
}
