/*
 * Asks for one of several zone lists and shapes the reply by category into a StrategyListAnswer.
 * The fields type, category and page must be set before the call: they choose the address, the
 * cache key and, when the reply comes, how it is read. First pages are archived raw, and
 * getCachedStrategyList sends them through the same handleResultObj as a live reply. The
 * recommendation list takes the most work, merging ads into the carousel and three zone lists into
 * one.
 */
#include "Protocol/Strategy/StrategyListRequest.h"

#include "Model/Strategy/RecommendPic.h"
#include "Protocol/Strategy/StrategyListAnswer.h"
#include "foundation/Model/DatabaseManager.h"
#include "platform/foundation/JSON.h"
#include "platform/net/ServiceSettings.h"
#include "shell/Model/Advertisement.h"

#include <algorithm>
#include <cctype>

namespace {

using Zones = StrategyListAnswer::Zones;

Zones zonesOf(const Value& array)
{
    Zones zones;
    if (!array.isArray())
        return zones;
    for (const Value& element : array.asArray()) {
        if (element.isDictionary())
            zones.push_back(ModelBase::createWithDictionary<StrategyDetailInfo>(element));
    }
    return zones;
}

std::string codeText(const StrategyDetailInfo& zone)
{
    return std::to_string(zone.gameCode);
}

void removeZonesOfGame(Zones& zones, int64_t gameCode)
{
    std::erase_if(zones, [&](const auto& zone) { return zone->gameCode == gameCode; });
}

// A missing total becomes "0", so the text is not left empty.
std::string totalText(const Value& total)
{
    return total.isNull() ? "0" : total.stringValue();
}

// Carousel ads go to their place ("turn", from 1) when the carousel has it
// at that moment, else to the end.
void insertAds(std::vector<std::shared_ptr<ModelBase>>& carousel, const Value& ads)
{
    if (!ads.isArray())
        return;
    std::vector<std::shared_ptr<Advertisement>> sorted;
    for (const Value& element : ads.asArray()) {
        if (element.isDictionary())
            sorted.push_back(ModelBase::createWithDictionary<Advertisement>(element));
    }
    // Ads go in by rising turn, so an earlier insertion has already shifted the items behind it
    // when the next place is tested. With a carousel of A, B and ads X at turn 1 and Y at turn 3,
    // X gives X, A, B and Y then lands at index 2: X, A, Y, B. A turn of 0 or one past the end
    // appends.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a->turn < b->turn; });
    for (const auto& ad : sorted) {
        long place = static_cast<long>(ad->turn) - 1;
        if (place >= 0 && place < static_cast<long>(carousel.size()))
            carousel.insert(carousel.begin() + place, ad);
        else
            carousel.push_back(ad);
    }
}

} // namespace

std::string StrategyListRequest::cacheKey() const
{
    // The page is not part of the key, as only the first page is kept.
    return "StrategyListRequest-" + std::to_string(type) + "-" + std::to_string(category);
}

void StrategyListRequest::requestStrategyList()
{
    std::string base = ServiceSettings::shared().serviceAddress("contentApi");
    postDictionary.clear();
    // The recommendation list is a POST with the game codes in its body; the other categories are
    // GETs with paging in the address.
    if (category == kRecommend) {
        requestMethod = "POST";
        requestUrl = base + "rest/cont/strategy/rec";
        Array codes;
        for (const auto& code : gamecodes)
            codes.emplace_back(code);
        postDictionary.set("gameCodes", Value(codes));
        postDictionary.set("type", Value(std::to_string(type)));
        startRequest();
        return;
    }
    requestMethod = "GET";
    requestUrl = base + (category == kBest ? "rest/cont/vystrategy" : "rest/cont/strategy");
    Dictionary query;
    query.set("page", Value(std::to_string(page)));
    query.set("size", Value(std::to_string(pageSize)));
    query.set("type", Value(std::to_string(type)));
    if (category != kBest)
        query.set("category", Value(std::to_string(category + 1)));
    AppendUrlByParams(query);
    startRequest();
}

RequestResult StrategyListRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    // Later pages share the same key and would overwrite the first one.
    if (page == 1)
        cacheProtocol_withKey(result, cacheKey());
    return RequestResult { Value(), handleResultObj(result) };
}

void StrategyListRequest::handleRequestFailed_errorCode(RequestHelper&, int32_t)
{
}

std::shared_ptr<StrategyListAnswer> StrategyListRequest::getCachedStrategyList()
{
    // The recommendation answer builds its carousel only on page 1, so an archived reply must be
    // read as that page. The object stays on page 1 afterwards.
    page = 1;
    auto archived = getProtocolCacheDataWithKey(cacheKey());
    if (archived && archived->isString())
        archived = JSON::parseOrNull(archived->asString());
    return handleResultObj(archived ? *archived : Value::null());
}

std::string StrategyListRequest::indexLetter(const std::string& namePinyin)
{
    if (namePinyin.empty())
        return "";
    unsigned char first = static_cast<unsigned char>(namePinyin[0]);
    if (first < 0x80)
        return std::string(1, static_cast<char>(std::toupper(first)));
    // The lead byte of a UTF-8 character tells its length, so the whole character is kept: 0xE4
    // gives 3 bytes. A byte from 0x80 to 0xBF cannot lead one and is taken alone. ASCII was
    // upper-cased above, so "abc" and "Abc" both fall under "A".
    size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    return namePinyin.substr(0, length);
}

std::shared_ptr<StrategyListAnswer> StrategyListRequest::handleResultObj(const Value& reply) const
{
    if (category == kRecommend)
        return recommendAnswer(reply);
    auto answer = std::make_shared<StrategyListAnswer>();
    if (category == kBest) {
        answer->strategyList = zonesOf(reply["strategy"]);
        answer->total = totalText(reply["total"]);
        return answer;
    }
    // A category other than the three handled here gives a null answer, which the caller has to
    // expect.
    if (category != kAll)
        return nullptr;
    for (const auto& zone : zonesOf(reply["strategy"])) {
        std::string letter = indexLetter(zone->namePinyin);
        // A linear search over a vector keeps the letters in the order they first came; a sorted
        // map would lose it. Zones with an empty pinyin gather under the empty letter.
        auto group = std::find_if(answer->indexedZones.begin(), answer->indexedZones.end(), [&](const auto& each) { return each.first == letter; });
        if (group == answer->indexedZones.end())
            answer->indexedZones.emplace_back(letter, Zones { zone });
        else
            group->second.push_back(zone);
    }
    return answer;
}

std::shared_ptr<StrategyListAnswer> StrategyListRequest::recommendAnswer(const Value& reply) const
{
    auto answer = std::make_shared<StrategyListAnswer>();
    const Value& result = reply["result"];
    if (page == 1) {
        if (result["picList"].isArray()) {
            for (const Value& element : result["picList"].asArray()) {
                if (element.isDictionary())
                    answer->bigPicList.push_back(ModelBase::createWithDictionary<RecommendPic>(element));
            }
        }
        // Runs after the pictures are in, since an ad's turn counts places among them.
        insertAds(answer->bigPicList, reply["adList"]);
    }
    Zones subscribed = zonesOf(result["subStrategy"]);
    Zones gameRecommended = zonesOf(result["gameRecStrategy"]);
    Zones recommended = zonesOf(result["recStrategy"]);
    Dictionary redDots = DatabaseManager::sharedDatabaseManager()->getExistGameStrategyInfo();
    Zones withNews;
    for (const auto& zone : subscribed) {
        const Value* dot = redDots.find(codeText(*zone));
        // Subscribed zones without news are passed over here, but they are not taken out of the
        // recommended lists, so they can still show up there.
        if (!dot || (*dot)["isNew"].stringValue() != "1")
            continue;
        zone->recommendOrRedPoint = 1;
        if (zone->gameRec == "1") {
            answer->gameRecStrategyDir.set(codeText(*zone), Value("1"));
            // The zone moves to the front through withNews, so its game leaves the list it would
            // otherwise appear in a second time.
            removeZonesOfGame(gameRecommended, zone->gameCode);
        } else {
            removeZonesOfGame(recommended, zone->gameCode);
        }
        withNews.push_back(zone);
    }
    // Games removed from this list above were already entered in the dictionary, so it covers both
    // groups.
    for (const auto& zone : gameRecommended)
        answer->gameRecStrategyDir.set(codeText(*zone), Value("1"));
    // Zones with news come first, then game recommendations, then the rest. If subscribed game 7
    // has news and gameRec "1", the game recommendations are 7 and 8 and the others hold 9, the
    // list is 7, 8, 9 and the dictionary holds 7 and 8.
    answer->strategyList = withNews;
    answer->strategyList.insert(answer->strategyList.end(), gameRecommended.begin(), gameRecommended.end());
    answer->strategyList.insert(answer->strategyList.end(), recommended.begin(), recommended.end());
    answer->total = totalText(reply["total"]);
    return answer;
}
