#pragma once

#include "foundation/Protocol/QGRequestBase.h"

#include <string>

// The lists behind the games home and the must-play screen: the game
// blocks, the daily recommendations and the must-play games. The last good
// reply of each instance is kept under its cache key with the time it came,
// and a load within 1800 seconds of that answers from the cache, inside the
// loading call, unless the owner forces a refresh. A cache answer hands the
// delegate the raw stored reply and a network answer the envelope; owners
// read `response` either way. Main thread.
class QGGameHomeRequest : public QGRequestBase {
public:
    static constexpr double kCacheLifetime = 1800;

    explicit QGGameHomeRequest(std::weak_ptr<RequestDelegate> requestDelegate);

    void blockList();
    void dailyBoutique();
    void deemedToBeFunGameList();

    // From the cache when fresh and not forced, else from the network.
    void load();
    // The stored reply when it is at most 1800 seconds old (either way in
    // time); null otherwise or without a cache key.
    Value cacheData() const;

    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;

    std::string cacheKey;
    bool forcedRefresh = false;

private:
    void loadPath(const char* path);
};
