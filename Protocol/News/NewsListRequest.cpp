/*
 * Builds the address for a source and page, archives first pages, and parses a reply into items,
 * ads and paging fields. The request call records the page and archive key that the success
 * handler reads later, so a second call before the answer would change both. The parse is shared
 * with the archive path, so an archived list goes through the same title, sid, picture and
 * ad-place steps as a fresh one.
 */
#include "Protocol/News/NewsListRequest.h"

#include "foundation/Model/NewsDetail.h"
#include "foundation/Model/NewsDetailList.h"
#include "foundation/NumberText.h"
#include "platform/foundation/JSON.h"
#include "platform/net/ServiceSettings.h"
#include "shell/Model/Advertisement.h"
#include "shell/Model/AdvertisementList.h"

namespace {

// Accepts a number or a text; any other kind of value counts as 0.
int32_t intOf(const Value& value)
{
    return value.isNumber() || value.isString() ? value.intValue() : 0;
}

// The service counts ad places from 1, the lists from 0.
void countFromZero(int32_t& place)
{
    if (place > 0)
        --place;
}

std::shared_ptr<AdvertisementList> adsOf(const Value& reply)
{
    auto ads = ModelList::createWithArray<AdvertisementList>(reply["adList"]);
    for (const auto& element : *ads) {
        auto& ad = static_cast<Advertisement&>(*element);
        // A turn of 5 becomes 4, while 0 or less stays as it came. The shift is made on newly
        // built models and not on the archived reply, so reading the archive again does not shift
        // twice.
        countFromZero(ad.turn);
        countFromZero(ad.position);
    }
    return ads;
}

} // namespace

std::string NewsListRequest::cacheKeyFor(int32_t source, int32_t columnId, int32_t menu)
{
    switch (source) {
    case Column:
        return "ColumnNewsListRequestTS_" + std::to_string(columnId);
    case GameNews:
        return "PopGameNewsListRequestTS_" + std::to_string(columnId);
    case StrategyMenu:
        // The menu is part of the key so that menus of one zone do not overwrite each other:
        // column 12 with menu 3 ends in "_12_3".
        return "StrategyNewsListRequestTS_" + std::to_string(columnId) + "_" + std::to_string(menu);
    default:
        return {};
    }
}

void NewsListRequest::getNewsList_orderts_withID_source(const Dictionary& params, double orderts, int32_t columnId, int32_t source)
{
    int32_t page = intOf(params["page"]);
    int32_t menu = intOf(params["menu"]);
    std::string base = ServiceSettings::shared().serviceAddress("contentApi");
    switch (source) {
    case Column:
        requestMethod = "POST";
        requestUrl = base + "rest/ops/column/" + std::to_string(columnId) + "/news";
        break;
    case GameNews:
        requestMethod = "GET";
        requestUrl = base + "rest/cont/popgame/" + std::to_string(columnId) + "/news?orderts=" + NumberText::whole(orderts)
            + "&page=" + std::to_string(page) + "&size=20";
        break;
    case StrategyMenu:
        // The cursor alone pages a strategy menu.
        requestMethod = "GET";
        requestUrl = base + "rest/cont/strategy/" + std::to_string(columnId) + "/menu/" + std::to_string(menu)
            + "/news?orderts=" + NumberText::whole(orderts) + "&size=20";
        break;
    default:
        break;
    }
    // Another source keeps the address and key of the last request.
    if (std::string key = cacheKeyFor(source, columnId, menu); !key.empty())
        cacheKey = std::move(key);
    columnID = columnId;
    pageIndex = page;
    // Only the column source posts its params; the GET sources carry theirs in the address, and
    // the empty dictionary drops what an earlier column request left.
    postDictionary = source == Column ? params : Dictionary {};
    startRequest();
}

RequestResult NewsListRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    // The key has no page number, so archiving a later page would overwrite the first.
    if (pageIndex == 1 && !cacheKey.empty())
        cacheProtocol_withKey(result, cacheKey);
    if (!result.isDictionary() || result.empty())
        return {};
    return getResultObjectFromJsonDic(result);
}

RequestResult NewsListRequest::getCacheDataWithID_source_menu(int32_t columnId, int32_t source, int32_t menu) const
{
    // The key comes from the arguments and not from the cacheKey member, so a list can be read
    // before this object has made a request.
    std::string key = cacheKeyFor(source, columnId, menu);
    if (key.empty())
        return {};
    auto archived = getProtocolCacheDataWithKey(key);
    if (!archived)
        return {};
    Value reply = archived->isString() ? JSON::parseOrNull(archived->asString()) : *archived;
    return getResultObjectFromJsonDic(reply);
}

RequestResult NewsListRequest::getResultObjectFromJsonDic(const Value& reply)
{
    RequestResult answer;
    Dictionary fields;
    const Value& body = reply["result"];
    auto items = ModelList::createWithArray<NewsDetailList>(body["content"]);
    std::string sids;
    for (const auto& element : *items) {
        auto& news = static_cast<NewsDetail&>(*element);
        news.dealNewsTitle();
        news.sid = news.topicSourceId();
        // Items without a sid are left out, so "sids" may name fewer entries than "content" holds.
        // Each sid brings its own comma and the last one is cut below: "a,b," becomes "a,b".
        if (!news.sid.empty())
            sids += news.sid + ",";
        news.appendListPictures();
    }
    if (!sids.empty()) {
        sids.pop_back();
        fields.set("sids", sids);
    }
    if (items->count() > 0)
        answer.modelsByKey.emplace("content", items);
    // Copied only when present, so that a caller can tell a missing count from a count of 0.
    if (body.contains("rowCount"))
        fields.set("rowCount", body["rowCount"]);
    if (body.contains("more"))
        fields.set("more", body["more"]);
    // Ads stand at the top level of the reply, beside "result" and not inside it.
    auto ads = adsOf(reply);
    if (ads->count() > 0)
        answer.modelsByKey.emplace("adList", ads);
    answer.value = Value(std::move(fields));
    return answer;
}
