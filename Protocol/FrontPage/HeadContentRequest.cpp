/*
 * Fetches the whole front page, sending the stored time stamp along, and sorts the reply into one
 * Answer. getHeadContents sends the request; the success handler stores the raw reply first and
 * then parses it with praseData. getHeadCacheContents runs the same parser over the stored copy,
 * so a change to praseData also affects replies that were kept earlier.
 */
#include "Protocol/FrontPage/HeadContentRequest.h"

#include "Model/FrontPage/App.h"
#include "Model/Picture/Photos.h"
#include "Model/Video/Video.h"
#include "Protocol/FrontPage/TodaysNewsRequest.h"
#include "foundation/Model/LiveDetail.h"
#include "foundation/Model/NewsDetail.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/net/ServiceSettings.h"

namespace {

// The dictionaries of `list` made into models of class T.
template<typename T>
std::vector<std::shared_ptr<T>> modelsOf(const Value& list)
{
    std::vector<std::shared_ptr<T>> models;
    if (!list.isArray())
        return models;
    for (const Value& item : list.asArray()) {
        // Entries that are not dictionaries, or that give no model, are skipped, so the result can
        // be shorter than the list but holds no null pointers.
        if (auto model = item.isDictionary() ? ModelBase::createWithDictionary<T>(item) : nullptr)
            models.push_back(std::move(model));
    }
    return models;
}

} // namespace

void HeadContentRequest::getHeadContents()
{
    Value stored = NSUserDefaults::standardUserDefaults()->objectForKey(TodaysNewsRequest::lastTimeStampKey);
    // A missing, empty or non-string stamp is sent as "0".
    std::string timeStamp = stored.isString() && !stored.asString().empty() ? stored.asString() : "0";
    requestMethod = "GET";
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/cont/title/content?appRecTs=" + timeStamp;
    startRequest();
}

RequestResult HeadContentRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    if (!result.isDictionary())
        return {};
    cacheProtocol_withKey(result, className());
    return RequestResult { Value(), praseData(result) };
}

std::shared_ptr<HeadContentRequest::Answer> HeadContentRequest::getHeadCacheContents() const
{
    auto archived = getProtocolCacheDataWithKey(className());
    if (!archived || !archived->isDictionary())
        return nullptr;
    return praseData(*archived);
}

std::shared_ptr<HeadContentRequest::Answer> HeadContentRequest::praseData(const Value& reply)
{
    auto answer = std::make_shared<Answer>();
    const Value& result = reply["result"];
    // The caller still gets a non-null Answer here, just with empty lists.
    if (!result.isDictionary())
        return answer;
    if (result.contains("appRecTs")) {
        std::string stamp = std::to_string(result["appRecTs"].longValue());
        // A 0 becomes "0", one character, and is ignored; 15 becomes "15" and is kept.
        if (stamp.size() > 1)
            answer->appRecTs = stamp;
    }
    if (result.contains("appRecRemind"))
        answer->appRecRemind = result["appRecRemind"];
    for (auto& news : modelsOf<NewsDetail>(result["news"])) {
        news->dealNewsTitle();
        news->sid = news->getNewsSID();
        news->appendListPictures();
        // Ids 5 and 8 give ",5,8", with a leading comma. The id has to be read before the move
        // below empties the pointer.
        answer->sids += "," + news->sid;
        answer->news.push_back(std::move(news));
    }
    // Lives are added before videos, so they come first in the shared list.
    for (auto& live : modelsOf<LiveDetail>(result["live"]))
        answer->videos.push_back(std::move(live));
    for (auto& video : modelsOf<Video>(result["video"])) {
        video->source = 1;
        answer->videos.push_back(std::move(video));
    }
    answer->jPics = modelsOf<Photos>(result["jiongtu"]);
    answer->apps = modelsOf<App>(result["titleAppRec"]);
    return answer;
}
