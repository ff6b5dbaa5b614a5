#pragma once

#include "foundation/Protocol/RequestHelper.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

class HyAd;

// Fetches one of the ad server's thirteen ad groups and turns a reply into
// the ads by position id, their picture addresses asking for the size that
// the position shows on this screen. The last reply with ads of each group
// is kept in the reply archive (the persistent one with
// isPersistenceCache). The delegate receives the ads as the result's
// modelsByKey; with ads switched off nothing is sent and, a second later,
// the delegate hears a success without ads.
class HYRequester : public RequestHelper {
public:
    using Ads = std::map<std::string, std::shared_ptr<HyAd>>;

    static constexpr int64_t startupAlertGroup = 12;
    static constexpr int64_t startupGroup = 13;
    // How long a closed gate waits before it reports.
    static constexpr double closedGateDelay = 1.0;

    void getHYADWithGroup(int64_t group);
    // The archived ads of the group; nothing while the gate is closed or
    // nothing is archived.
    std::optional<Ads> getHYADCacheWithGroup(int64_t group);
    int64_t currentHYRequestGroup() const { return group; }

    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    // The accepted ads of a reply, a later ad of a position replacing an
    // earlier one.
    Ads praseData(const Value& reply) const;
    static void urlAppendSizeWithAd(HyAd& ad);
    static std::string paramsBase64(const std::string& text);
    static std::string getUrlWithGroupName(const std::string& groupName);
    std::string cacheKeyWithGroup(int64_t group) const;
    // A success without ads, for the delegate.
    void requestSuccessed();

    // The group of the last request actually sent.
    int64_t group = 0;

private:
    static bool isGateOpen(int64_t group);
};
