#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <memory>

// The mobile-game category tree ("classify/newTypes"), kept for 1800
// seconds: startRequest answers from the kept list while it is fresh,
// inside the call; enLoad always asks the server. The delegate receives
// "data"."list" (null when the answer has none).
class QGClassifyRequest : public RequestBase {
public:
    static constexpr double kStoredListLifetime = 1800;
    static constexpr const char* kCacheKey = "qg_game_classify_new_types_cache_data";
    static constexpr const char* kRefreshKey = "qg_game_classify_types_refresh_date";

    QGClassifyRequest();
    explicit QGClassifyRequest(std::weak_ptr<RequestDelegate> delegate);

    void startRequest() override;
    void enLoad();

    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    void handleRequestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;
};
