#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <memory>
#include <optional>
#include <vector>

class App;

// The portal's recommended apps ("rest/ops/column/appRec"). The last
// answer is kept in the reply cache, so the apps show offline too. The
// delegate's result carries an Apps model.
class ProtocolGetapp : public RequestBase {
public:
    static constexpr const char* kCacheKey = "Request App-fjdaljfdlas";

    class Apps : public ModelBase {
    public:
        std::vector<std::shared_ptr<App>> apps;
    };

    void appApplyRequest();
    // The cached apps; nothing when nothing readable is cached.
    std::optional<std::vector<std::shared_ptr<App>>> getCacheData() const;
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;

    // The apps of an answer's "result" array; none without one.
    static std::vector<std::shared_ptr<App>> appsOfAnswer(const Value& answer);
};
