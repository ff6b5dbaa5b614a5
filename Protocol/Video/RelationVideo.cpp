/*
 * Asks the content API for videos related to a given one. The public methods differ only in the
 * path they build; ask checks the id, completes the address and starts the GET.
 */
#include "Protocol/Video/RelationVideo.h"

#include "platform/foundation/Log.h"
#include "platform/net/ServiceSettings.h"

void RelationVideo::ask(int64_t videoId, const std::string& path)
{
    // The check comes before any field is changed, and neither block nor handler hears of the
    // refusal, so a caller must not wait for an outcome.
    if (videoId <= 0) {
        Log::error("Empty video ID");
        return;
    }
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + path;
    requestMethod = "GET";
    postDictionary = Dictionary {};
    startRequest();
}

void RelationVideo::relationVideosWithVideoIDForNew(int64_t videoId)
{
    ask(videoId, "rest/tools/relatedVideo/" + std::to_string(videoId));
}

void RelationVideo::relationVideosWithVideoID(int64_t videoId)
{
    ask(videoId, "rest/search/video/" + std::to_string(videoId) + "/morelike");
}

void RelationVideo::relationVideosInStrategyWithVideoID_gameCode(int64_t videoId, int32_t gameCode)
{
    // Video 42 with game code 7 gives "rest/search/video/42/morelike?gamecode=7".
    ask(videoId, "rest/search/video/" + std::to_string(videoId) + "/morelike?gamecode=" + std::to_string(gameCode));
}

void RelationVideo::relationVideosInPopGameWithVideoID(int64_t videoId)
{
    ask(videoId, "rest/search/video/" + std::to_string(videoId) + "/morelike?popgame=1");
}

RequestResult RelationVideo::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    if (!result.contains("result"))
        return {};
    RequestResult answer;
    answer.value = result;
    return answer;
}
