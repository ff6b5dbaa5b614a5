/*
 * Builds the request for the full record of one video and turns the reply into a Video. The type
 * given when sending is kept in videoType and read again when the reply arrives, so a second
 * request on the same object changes how a pending reply is read.
 */
#include "Protocol/Video/VideoDetailRequest.h"

#include "Model/Video/Video.h"
#include "foundation/NumberText.h"
#include "platform/net/ServiceSettings.h"
#include "shell/Model/AdvertisementList.h"

void VideoDetailRequest::VideoDetailWithVideoID_columnID_videoType_videoTimeStamp(int64_t videoId, int64_t columnId,
    int32_t type, double timeStamp)
{
    videoType = type;
    std::string base = ServiceSettings::shared().serviceAddress("contentApi");
    std::string id = std::to_string(videoId);
    // Emptied first, so a GET sent after a POST on the same object carries none of its fields.
    postDictionary = Dictionary {};
    switch (type) {
    case PCGameVideo:
        requestMethod = "GET";
        requestUrl = base + "rest/cont/popgame/video/" + id + "?vts=0";
        break;
    case ColumnVideoType:
        requestMethod = "POST";
        requestUrl = base + "rest/ops/video/" + id;
        postDictionary = Dictionary { { "vts", "0" }, { "columnId", std::to_string(static_cast<int32_t>(columnId)) } };
        break;
    case StrategyVideo:
        requestMethod = "GET";
        requestUrl = base + "rest/cont/strategy/video/" + id + "?vts=" + NumberText::whole(timeStamp);
        break;
    // The method keeps its earlier value here; only the address is emptied, and startRequest still
    // runs.
    default:
        requestUrl.clear();
        break;
    }
    startRequest();
}

RequestResult VideoDetailRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    // A reply without a video object answers no video (the screen treats
    // that as a failure), never a made-up video of id 0.
    if (!result["result"].isDictionary())
        return {};
    auto video = ModelBase::createWithDictionary<Video>(result["result"]);
    if (videoType == ColumnVideoType) {
        auto ads = ModelList::createWithArray<AdvertisementList>(result["adList"]);
        // An empty ad list is not attached, so the video's advertisementList is left as the model
        // set it.
        if (ads->count() > 0)
            video->advertisementList = ads;
    }
    RequestResult answer;
    answer.model = video;
    return answer;
}
