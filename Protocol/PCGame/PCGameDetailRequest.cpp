/*
 * Loads the detail of one game and converts it by the same parse for a fresh answer and for the
 * archive. What is archived is the raw answer, under gameCode, so that member must still name the
 * requested game when the answer arrives. News items need a pass of their own, which fixes titles,
 * sids and pictures and gathers the sids for the detail.
 */
#include "Protocol/PCGame/PCGameDetailRequest.h"

#include "Model/PCGame/PCDetailModel.h"
#include "Model/PCGame/PicList.h"
#include "Model/Video/LiveDetailList.h"
#include "Model/Video/VideoList.h"
#include "foundation/Model/NewsDetail.h"
#include "foundation/Model/NewsDetailList.h"
#include "platform/net/ServiceSettings.h"

#include <string>

namespace {

// Adds to `sids` without clearing it first; a comma goes in only when the string already has
// content, so "a" and then "b" give "a,b".
std::shared_ptr<NewsDetailList> newsOf(const Value& content, std::string& sids)
{
    // Content that is missing or of another kind is replaced by an empty array, so the list is
    // built from an array in either case.
    auto list = ModelList::createWithArray<NewsDetailList>(content.isArray() ? content : Value(Array {}));
    for (const auto& element : *list) {
        auto news = std::dynamic_pointer_cast<NewsDetail>(element);
        if (!news)
            continue;
        news->dealNewsTitle();
        news->sid = news->getNewsSID();
        news->appendListPictures();
        if (!sids.empty())
            sids += ",";
        sids += news->sid;
    }
    return list;
}

// The same array guard for lists whose items need no further work.
template<typename List>
std::shared_ptr<List> listOf(const Value& content)
{
    return ModelList::createWithArray<List>(content.isArray() ? content : Value(Array {}));
}

} // namespace

PCGameDetailRequest::PCGameDetailRequest()
{
    requestMethod = "GET";
}

void PCGameDetailRequest::getPCGameDetailRequest(int32_t code)
{
    gameCode = code;
    requestMethod = "GET";
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/cont/popgame/" + std::to_string(code);
    startRequest();
}

std::shared_ptr<PCDetailModel> PCGameDetailRequest::getPCGameDetailCache(int32_t code) const
{
    auto archived = getProtocolCacheDataWithKey(std::to_string(code));
    return archived ? praseData(*archived) : nullptr;
}

std::shared_ptr<PCDetailModel> PCGameDetailRequest::praseData(const Value& answer)
{
    // "gameInfo" alone decides whether there is a detail; a missing list does not prevent one and
    // is built from an empty array.
    const Value& info = answer["result"]["gameInfo"];
    if (!info.isDictionary())
        return nullptr;
    const Value& result = answer["result"];
    auto detail = ModelBase::createWithDictionary<PCDetailModel>(info);
    detail->liveList = listOf<LiveDetailList>(result["liveList"]["content"]);
    // The counts are the service's own "rowCount", not the size of the list received, so the two
    // may differ. The news count is kept as a number, the other three as texts.
    detail->liveCount = result["liveList"]["rowCount"].stringValue();
    detail->newsList = newsOf(result["newsList"]["content"], detail->sids);
    detail->newsCount = static_cast<int32_t>(result["newsList"]["rowCount"].longValue());
    detail->picList = listOf<PicList>(result["picList"]["content"]);
    detail->picCount = result["picList"]["rowCount"].stringValue();
    detail->videoList = listOf<VideoList>(result["videoList"]["content"]);
    detail->videoCount = result["videoList"]["rowCount"].stringValue();
    return detail;
}

RequestResult PCGameDetailRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    auto detail = praseData(result);
    // A broken answer must not replace the detail kept for the next opening.
    if (detail)
        cacheProtocol_withKey(result, std::to_string(gameCode));
    // Without a detail the delegate still gets a success, with no model, so it must check the
    // model.
    return RequestResult { Value(), detail };
}
