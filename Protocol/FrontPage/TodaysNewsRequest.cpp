/*
 * Fetches today's news, builds models from it and groups their source ids into comma-joined
 * chunks. getHeadContents sends the stored time stamp; the success handler keeps the raw reply and
 * parses it with praseData, which getHeadCacheContents also uses on the kept copy. Both list
 * addresses share one cache entry, since its key is the class name alone.
 */
#include "Protocol/FrontPage/TodaysNewsRequest.h"

#include "foundation/Model/NewsDetail.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/net/ServiceSettings.h"
#include "shell/Config.h"

namespace {

// The feed sends its picture lists as arrays; older replies as list texts.
void appendPictures(Array& target, const Value& list)
{
    // Both forms add behind whatever target already holds; nothing is cleared first.
    if (list.isArray()) {
        for (const Value& address : list.asArray())
            target.push_back(address);
        return;
    }
    for (auto& address : NewsDetail::getArrayWithString(list.stringValue()))
        target.push_back(Value(std::move(address)));
}

void closeChunk(std::string& chunk, std::vector<std::string>& chunks)
{
    // Each id is added with a comma after it, so the last comma is cut: "5,8," is stored as "5,8".
    // An empty chunk is stored as well.
    if (!chunk.empty() && chunk.back() == ',')
        chunk.pop_back();
    chunks.push_back(chunk);
    chunk.clear();
}

} // namespace

void TodaysNewsRequest::getHeadContents()
{
    std::string path = Config::isLocalAdHidden() ? "rest/cont/todaysNews/list/bak" : "rest/cont/todaysNews/list";
    Value stored = NSUserDefaults::standardUserDefaults()->objectForKey(lastTimeStampKey);
    std::string timeStamp = stored.isString() && !stored.asString().empty() ? stored.asString() : "0";
    requestMethod = "GET";
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + path + "?appRecTs=" + timeStamp;
    startRequest();
}

RequestResult TodaysNewsRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    if (!result.isDictionary())
        return {};
    cacheProtocol_withKey(result, className());
    return RequestResult { Value(), praseData(result) };
}

std::shared_ptr<TodaysNewsRequest::Answer> TodaysNewsRequest::getHeadCacheContents() const
{
    auto archived = getProtocolCacheDataWithKey(className());
    if (!archived || !archived->isDictionary())
        return nullptr;
    return praseData(*archived);
}

std::shared_ptr<TodaysNewsRequest::Answer> TodaysNewsRequest::praseData(const Value& reply)
{
    auto answer = std::make_shared<Answer>();
    const Value& items = reply["result"];
    std::string chunk;
    if (items.isArray()) {
        for (size_t i = 0; i < items.size(); ++i) {
            const Value& item = items[i];
            if (!item.isDictionary())
                continue;
            auto news = ModelBase::createWithDictionary<NewsDetail>(item);
            if (!news)
                continue;
            news->sid = news->topicSourceId();
            // News without a source id stays in the answer but adds nothing to a chunk. The chunk
            // is closed before the id is added, so 250 items that all have ids give chunks of 99,
            // 100 and 51: the hundredth item opens the second.
            if (!news->sid.empty()) {
                // The boundary counts places in the reply, not valid ids.
                if ((i + 1) % sidChunkSize == 0)
                    closeChunk(chunk, answer->sidsArray);
                chunk += news->sid + ",";
            }
            appendPictures(news->contentPicArray, item["contentPicList"]);
            appendPictures(news->contentVpicArray, item["contentVpicList"]);
            answer->news.push_back(news);
        }
    }
    // Closing once more stores the remaining ids and guarantees an element for back() below; a
    // reply without items gives one empty chunk.
    closeChunk(chunk, answer->sidsArray);
    answer->sids = answer->sidsArray.back();
    if (reply.contains("appRecTs"))
        answer->appRecTs = reply["appRecTs"];
    if (reply.contains("appRecRemind"))
        answer->appRecRemind = reply["appRecRemind"];
    return answer;
}
