/*
 * Asks for one page of a category's ranked games and turns the reply into a model list with its
 * total. The request leaves pageIndex and cacheId behind for the reply handler, which uses them to
 * decide whether and where to archive. Network replies and archived ones pass through the same
 * conversion.
 */
#include "Protocol/PCGame/PopGameListRequest.h"

#include "Model/PCGame/PopGameList.h"
#include "platform/foundation/JSON.h"
#include "platform/net/ServiceSettings.h"

namespace {

// Text is read by its leading digits: "12abc" gives 12. Other kinds of value give 0.
int32_t integerOf(const Value& value)
{
    if (value.isNumber())
        return static_cast<int32_t>(value.longValue());
    if (!value.isString())
        return 0;
    try {
        return std::stoi(value.stringValue());
    } catch (...) {
        // std::stoi throws for text without a leading number and for one outside the int range;
        // both count as 0.
        return 0;
    }
}

bool hasList(const Value& reply)
{
    return reply.isDictionary() && reply["result"].isDictionary() && !reply["result"]["content"].isNull();
}

} // namespace

void PopGameListRequest::getPopGameWithParams(const Dictionary& params)
{
    // A missing parameter is read as null, which integerOf turns into 0.
    auto field = [&params](const char* name) -> Value {
        const Value* found = params.find(name);
        return found ? *found : Value();
    };
    int32_t category = integerOf(field("topCateId"));
    pageIndex = integerOf(field("page"));
    int32_t size = integerOf(field("size"));
    cacheId = field("cacheId").stringValue();
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/cont/popgame/top/" + std::to_string(category)
        + "/popgame?page=" + std::to_string(pageIndex) + "&size=" + std::to_string(size);
    startRequest();
}

RequestResult PopGameListRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    if (!hasList(result))
        return {};
    // An empty cacheId switches archiving off. Replies without a list have already returned above,
    // so they leave the archive untouched.
    if (pageIndex == 1 && !cacheId.empty())
        cacheProtocol_withKey(result, cacheId);
    return getResultObjectFromJsonDic(result);
}

RequestResult PopGameListRequest::getCacheData() const
{
    if (cacheId.empty())
        return {};
    auto archived = getProtocolCacheDataWithKey(cacheId);
    if (!archived)
        return {};
    return getResultObjectFromJsonDic(archived->isString() ? JSON::parseOrNull(archived->asString()) : *archived);
}

RequestResult PopGameListRequest::getResultObjectFromJsonDic(const Value& reply)
{
    if (!hasList(reply))
        return {};
    RequestResult answer;
    answer.modelsByKey.emplace("list", ModelList::createWithArray<PopGameList>(reply["result"]["content"]));
    answer.value = Value::dictionary({ { "total", reply["result"]["rowCount"] } });
    return answer;
}
