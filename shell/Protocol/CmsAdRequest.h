#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CmsAd;

// Fetches the content API's ad slots of the front page
// ("rest/adinfo/list") and keeps the last reply under the caller's key. The
// delegate receives the slots by position id as the result's modelsByKey;
// a reply without slots gives an empty result.
class CmsAdRequest : public RequestBase {
public:
    using Slots = std::map<std::string, std::shared_ptr<CmsAd>>;

    void getCmsAdWithCacheKey(const std::string& key);
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    // The slots of the reply kept under the key; nothing when none is kept
    // or it holds no slots.
    std::optional<Slots> getCmsAdCacheWithKey(const std::string& key) const;
    // Each slot with a position id under that id (a later slot of a
    // position replaces an earlier one); nothing when "ad" has no elements.
    static std::optional<Slots> praseData(const Value& reply);
    // The ten positions of the front page, ad server's and content API's.
    static const std::vector<std::string>& allFirstHyPostion();
    static RequestResult resultOf(const std::optional<Slots>& slots);

    std::string cacheKey;

private:
    std::string archiveKey(const std::string& key) const;
};
