/*
 * Builds the address of a keyword search or of a related-videos ask, and brings both replies into
 * one dictionary form. Each fetch sets m_isMoreLike before it starts, and the reply handler reads
 * that flag to tell which kind of reply it holds.
 */
#include "Protocol/Search/SearchRequest.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/TextUtil.h"
#include "platform/net/ServiceSettings.h"

#include <algorithm>
#include <cctype>

void SearchRequest::fetchSearchResultWithKeyword_pageIndex_searchType_withGamecode(const std::string& keyword, long pageIndex,
    const std::string& category, int64_t gameCode)
{
    // Nothing sensible answers a search for nothing; the caller hears no
    // outcome either.
    if (keyword.empty()) {
        Log::warn("Empty keyword");
        return;
    }
    searchType = category;
    // Reset here because the same object may have fetched related videos before.
    m_isMoreLike = false;
    std::string path = category;
    // Only the path is lower-cased; searchType keeps the caller's spelling. Taking each character
    // as unsigned char keeps tolower defined for bytes above 127.
    std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    requestMethod = "GET";
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/search/" + path;
    // The parameters are encoded once where they join the address.
    Dictionary params { { "keyword", keyword }, { "page", std::to_string(pageIndex) }, { "size", std::to_string(kPageSize) } };
    if (category == "game")
        params.set("plat", "2");
    if (gameCode > 0)
        params.set("gamecode", std::to_string(gameCode));
    AppendUrlByParams(params);
    startRequest();
}

void SearchRequest::fetchVideoMoreWithID(int32_t videoId)
{
    searchType = "video";
    m_isMoreLike = true;
    requestMethod = "GET";
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/search/video/" + std::to_string(videoId) + "/morelike";
    startRequest();
}

RequestResult SearchRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    const Value& body = result["result"];
    // The related videos may come as the list itself.
    if (m_isMoreLike && body.isArray())
        return RequestResult { Value::dictionary({ { "video", body } }), nullptr };
    return RequestResult { body.isDictionary() ? body : Value(Dictionary {}), nullptr };
}
