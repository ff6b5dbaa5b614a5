#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <cstdint>

// Counts one download of a game on the server ("download/hit" of the
// mobile-game API). Nobody waits for its answer.
class QGDownloadHitRequest : public RequestBase {
public:
    QGDownloadHitRequest();

    // Sends a hit for the game on a request that keeps itself alive until
    // it has answered.
    static void downloadCountGameCode(int64_t gameCode);
    // Appends the code and sends; a code of 0 or less sends nothing.
    void sendDownloadHit(int64_t gameCode);

    // Either outcome ends the request's hold on itself.
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    void handleRequestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

private:
    std::shared_ptr<QGDownloadHitRequest> m_selfWhileRunning;
};
