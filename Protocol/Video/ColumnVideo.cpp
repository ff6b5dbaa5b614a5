/*
 * Asks for one page of videos and turns the reply, fresh or archived, into a VideoList plus the
 * remaining result fields. The request methods leave columnID, pageIndex and cacheId behind in the
 * object, and the reply handler relies on them to decide whether and where to archive. Starting a
 * second request on the same object before the first has answered would therefore mix up the two.
 */
#include "Protocol/Video/ColumnVideo.h"

#include "Model/Video/VideoList.h"
#include "foundation/NumberText.h"
#include "platform/foundation/JSON.h"
#include "platform/net/ServiceSettings.h"
#include "shell/Model/AdvertisementList.h"

// The prefix keeps a column, a game and a strategy with the same id apart. The menu counts only
// for StrategyMenu: column 12 with menu 5 gives "StrategyVideoListRequestTS_12_5", while
// PopularGame with the same arguments gives "PopGameVideoListRequestTS_12".
std::string ColumnVideo::cacheKeyFor(int32_t source, int32_t columnId, int32_t menu)
{
    switch (source) {
    case PopularGame:
        return "PopGameVideoListRequestTS_" + std::to_string(columnId);
    case StrategyMenu:
        return "StrategyVideoListRequestTS_" + std::to_string(columnId) + "_" + std::to_string(menu);
    default:
        return "ColumnVideoListRequestTS_" + std::to_string(columnId);
    }
}

void ColumnVideo::columnVideoWithColumnId_VTS_Page_pageSize_source(int32_t columnId, double vts, int32_t page, int32_t size,
    int32_t source)
{
    columnID = columnId;
    pageIndex = page;
    if (source == VideoColumn) {
        requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/ops/column/" + std::to_string(columnId) + "/video";
        requestMethod = "POST";
        cacheId = cacheKeyFor(source, columnId, 0);
    } else {
        // Clearing the address keeps a reused object from sending to the address of its previous
        // request.
        requestUrl.clear();
    }
    postDictionary = Dictionary {
        { "id", std::to_string(columnId) },
        { "vts", NumberText::whole(vts) },
        { "page", std::to_string(page) },
        { "size", std::to_string(size) },
    };
    startRequest();
}

void ColumnVideo::columnVideoWithColumnId_VTS_Page_pageSize_source_menu(int32_t columnId, double orderts, int32_t page,
    int32_t size, int32_t source, int32_t menu)
{
    columnID = columnId;
    pageIndex = page;
    std::string base = ServiceSettings::shared().serviceAddress("contentApi");
    std::string cursor = "orderts=" + NumberText::whole(orderts) + "&size=" + std::to_string(size);
    if (source == StrategyMenu) {
        requestUrl = base + "rest/cont/strategy/" + std::to_string(columnId) + "/menu/" + std::to_string(menu) + "/video?" + cursor;
        requestMethod = "GET";
        cacheId = cacheKeyFor(source, columnId, menu);
    } else if (source == PopularGame) {
        requestUrl = base + "rest/cont/popgame/" + std::to_string(columnId) + "/video?" + cursor;
        requestMethod = "GET";
        cacheId = cacheKeyFor(source, columnId, menu);
    } else {
        requestUrl.clear();
    }
    // The parameters of these GET requests are in the address, so a body left from an earlier POST
    // is dropped.
    postDictionary = Dictionary {};
    startRequest();
}

void ColumnVideo::columnVideoWithColumnId_VTS_Page(int32_t columnId, double vts, int32_t page)
{
    columnVideoWithColumnId_VTS_Page_pageSize_source(columnId, vts, page, defaultPageSize, VideoColumn);
}

RequestResult ColumnVideo::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    // The raw reply is stored before it is parsed, so reading the archive must cope with a first
    // page that has no usable result. Later pages are not stored, which keeps the archive at the
    // top of the list.
    if (pageIndex == 1 && !cacheId.empty())
        cacheProtocol_withKey(result, cacheId);
    return getResultObjectFromJsonDic(result);
}

RequestResult ColumnVideo::getCacheDataWithColumnID_source_menu(int32_t columnId, int32_t source, int32_t menu)
{
    // The parser writes columnID into the answer, so it has to be set here as well, not only when
    // a request is sent.
    columnID = columnId;
    auto archived = getProtocolCacheDataWithKey(cacheKeyFor(source, columnId, menu));
    if (!archived)
        return {};
    // An archive may come back as JSON text or as a parsed value; text is parsed first, and both
    // then take the path of a fresh reply.
    Value reply = archived->isString() ? JSON::parseOrNull(archived->asString()) : *archived;
    return getResultObjectFromJsonDic(reply);
}

RequestResult ColumnVideo::getResultObjectFromJsonDic(const Value& reply) const
{
    const Value& body = reply["result"];
    if (!body.isDictionary() || body.empty())
        return {};
    RequestResult answer;
    Dictionary fields = body.asDictionary();
    // The raw content is taken out because the parsed list travels in modelsByKey; it is still
    // read from the body below.
    fields.remove("content");
    fields.set("columnID", std::to_string(columnID));
    auto videos = ModelList::createWithArray<VideoList>(body["content"]);
    // An answer always carries a list under "content", if need be an empty one.
    if (!videos)
        videos = std::make_shared<VideoList>();
    if (videos->count() > 0)
        answer.modelsByKey.emplace("adList", ModelList::createWithArray<AdvertisementList>(reply["adList"]));
    answer.modelsByKey.emplace("content", videos);
    answer.value = Value(std::move(fields));
    return answer;
}
