/*
 * Requests ad slots for a fixed set of positions and turns the reply into a map by position id.
 * The raw reply is archived, and praseData serves both the fresh reply and the archived one, so a
 * change there also affects replies stored earlier. cacheKey carries the caller's key from the
 * request to the handler.
 */
#include "shell/Protocol/CmsAdRequest.h"

#include "platform/foundation/JSON.h"
#include "platform/foundation/TextUtil.h"
#include "platform/foundation/URL.h"
#include "platform/net/ServiceSettings.h"
#include "shell/Model/CmsAd.h"
#include "shell/Model/CmsAdData.h"

namespace {

// A game ad names its game in the query of its target: "id" the game code,
// "type" 2 for an app.
void readGameOfTarget(CmsAdData& ad)
{
    URL target(TextUtil::trimWhitespaceAndNewlines(ad.iosUrl));
    if (!target.query() || target.query()->empty())
        return;
    // The query "id=12&type=2" gives gameId "12" and type 2. A pair that does not split into
    // exactly two parts, such as "id=a=b", is skipped, and the ad keeps its former value.
    for (const auto& pair : TextUtil::componentsSeparatedByString(*target.query(), "&")) {
        auto parts = TextUtil::componentsSeparatedByString(pair, "=");
        if (parts.size() != 2)
            continue;
        if (parts[0] == "id")
            ad.gameId = parts[1];
        else if (parts[0] == "type")
            ad.type = std::atoi(parts[1].c_str());
    }
}

} // namespace

const std::vector<std::string>& CmsAdRequest::allFirstHyPostion()
{
    // The order matters: getCmsAdWithCacheKey sends the first six entries, so a position inserted
    // among them pushes another out of the request.
    static const std::vector<std::string> positions {
        "home_focus_AD_0001",
        "home_focus_AD_0002",
        "home_focus_AD_0003",
        "home_focus_AD_0004",
        "home_banner_AD_0004",
        "home_banner_AD_0009",
        "home_banner_AD_0005",
        "home_banner_AD_0069",
        "home_banner_AD_0070",
        "home_banner_AD_0071",
    };
    return positions;
}

std::string CmsAdRequest::archiveKey(const std::string& key) const
{
    // The class name keeps equal keys of different request classes apart in the archive.
    return className() + "-" + key;
}

void CmsAdRequest::getCmsAdWithCacheKey(const std::string& key)
{
    // The handler is given no key, so it is kept here until the reply comes.
    cacheKey = key;
    requestMethod = "POST";
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/adinfo/list";
    std::string nums;
    // Each id is followed by a comma, the last one too: "home_focus_AD_0001,home_focus_AD_0002,"
    // and so on to "home_banner_AD_0009,".
    for (size_t i = 0; i < 6; ++i)
        nums += allFirstHyPostion()[i] + ",";
    postDictionary = Dictionary { { "version", "3.3" }, { "nums", nums } };
    startRequest();
}

RequestResult CmsAdRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    if (!result.isDictionary())
        return {};
    cacheProtocol_withKey(result, archiveKey(cacheKey));
    return resultOf(praseData(result));
}

std::optional<CmsAdRequest::Slots> CmsAdRequest::getCmsAdCacheWithKey(const std::string& key) const
{
    auto archived = getProtocolCacheDataWithKey(archiveKey(key));
    if (!archived || !archived->isDictionary())
        return std::nullopt;
    return praseData(*archived);
}

std::optional<CmsAdRequest::Slots> CmsAdRequest::praseData(const Value& reply)
{
    const Value& elements = reply["ad"];
    if (!elements.isArray() || elements.empty())
        return std::nullopt;
    Slots slots;
    for (const Value& element : elements.asArray()) {
        // An element may be an object or a JSON text of one; a text that does not parse becomes
        // null and is skipped by the next check.
        Value object = element.isString() ? JSON::parseOrNull(element.asString()) : element;
        if (!object.isDictionary())
            continue;
        auto slot = ModelBase::createWithDictionary<CmsAd>(object);
        if (!slot)
            continue;
        auto position = slot->getAdPos();
        slot->adPos = position.value_or("");
        // Only the slot's first ad gets its game read from the target.
        if (auto first = slot->firstAd())
            readGameOfTarget(*first);
        if (position && !position->empty())
            slots[*position] = slot;
    }
    // The map can be empty here, when "ad" had elements but none was usable with a position id.
    return slots;
}

RequestResult CmsAdRequest::resultOf(const std::optional<Slots>& slots)
{
    RequestResult result;
    // No slots and an empty map both give a result without models.
    if (slots) {
        for (const auto& [position, slot] : *slots)
            result.modelsByKey.emplace(position, slot);
    }
    return result;
}
