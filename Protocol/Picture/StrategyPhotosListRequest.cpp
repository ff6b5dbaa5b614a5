/*
 * Fetches the pictures of one strategy group, stamps the refresh time and archives the raw answer.
 * Models are built from the raw answer by getResultObjectFromJsonDic, both on arrival and when
 * reading the archive, so the two paths give equal pictures. The refresh and archive keys differ
 * in their prefix and end in the same group id.
 */
#include "Protocol/Picture/StrategyPhotosListRequest.h"

#include "Model/Picture/Picture.h"
#include "Model/Picture/PictureList.h"
#include "platform/foundation/JSON.h"
#include "platform/net/ServiceSettings.h"
#include "shell/Config.h"

std::string StrategyPhotosListRequest::refreshKeyForGroup(int32_t groupId)
{
    return "KEY_Strategy_Photo_List_Request_" + std::to_string(groupId);
}

std::string StrategyPhotosListRequest::archiveKeyForGroup(int32_t groupId)
{
    return "KEY_Strategy_Photo_List_Chache_" + std::to_string(groupId);
}

void StrategyPhotosListRequest::getPhotosLiswithID(int32_t groupId)
{
    // Kept for the answer handler, which builds both keys from it; group 42 is archived under
    // "KEY_Strategy_Photo_List_Chache_42".
    picGroupID = groupId;
    requestMethod = "GET";
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/cont/strategy/picGroup/" + std::to_string(groupId) + "/?pts=0";
    startRequest();
}

RequestResult StrategyPhotosListRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    // An empty or missing "result" ends here, before the stamp and the archive, so the group's
    // earlier pictures stay stored.
    if (!result["result"].isArray() || result["result"].empty())
        return {};
    Config::setLastRefreshDate_forKey(std::nullopt, refreshKeyForGroup(picGroupID));
    cacheProtocol_withKey(result, archiveKeyForGroup(picGroupID));
    return RequestResult { Value(), getResultObjectFromJsonDic(result) };
}

std::shared_ptr<PictureList> StrategyPhotosListRequest::getResultObjectFromJsonDic(const Value& answer)
{
    auto pictures = std::make_shared<PictureList>();
    for (const auto& element : answer["result"].asArray()) {
        auto picture = std::make_shared<Picture>();
        // The key is spelled "orginUrl" in the answer and has to be read that way.
        picture->bigUrl = element["orginUrl"].stringValue();
        picture->content = element["description"].stringValue();
        pictures->addObject(std::move(picture));
    }
    return pictures;
}

std::shared_ptr<PictureList> StrategyPhotosListRequest::getCacheDataWithID(int32_t groupId) const
{
    auto answer = archivedAnswerWithID(groupId);
    return answer ? getResultObjectFromJsonDic(*answer) : std::make_shared<PictureList>();
}

// Text is parsed, any other stored value is returned as it is. Text that cannot be parsed gives an
// optional holding a null value, which still tests as true, so a caller that needs content must
// look at the value too.
std::optional<Value> StrategyPhotosListRequest::archivedAnswerWithID(int32_t groupId) const
{
    auto archived = getProtocolCacheDataWithKey(archiveKeyForGroup(groupId));
    if (archived && archived->isString())
        return JSON::parseOrNull(archived->asString());
    return archived;
}
