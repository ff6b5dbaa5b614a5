/*
 * Builds the parameters of the message-centre lists, sends them and turns a reply into a Page
 * while storing its messages. The owner sets requestType, builds the parameters with
 * listParameters and passes them to requestMethodPostWithDic. The reply handler reads requestType
 * again to choose the stored message type, so it must still name the list that was asked when the
 * reply arrives.
 */
#include "Protocol/Personal/PushCenterRequest.h"

#include "Model/Personal/DBUtil.h"
#include "Model/Personal/PushCenterModel.h"
#include "Model/Personal/PushCenterModelList.h"
#include "platform/net/ServiceSettings.h"

namespace {

// The routing field of a message's "keyValue"; a missing key empties it.
std::string routingField(const Value& keyValue, std::string_view key)
{
    const Value& value = keyValue[key];
    // Numbers are turned into text, so 7 and "7" give the same field; other kinds of value count
    // as missing.
    if (value.isString())
        return value.asString();
    if (value.isNumber())
        return value.stringValue();
    return {};
}

// Collects the game codes of the subscriptions; without `onlyType` no row is filtered out.
Value tagsOf(const Array& subscriptions, std::optional<long> onlyType)
{
    Array tags;
    for (const Value& row : subscriptions) {
        if (onlyType && row["type"].longValue() != *onlyType)
            continue;
        tags.emplace_back(row["gamecode"].stringValue());
    }
    return Value(std::move(tags));
}

} // namespace

PushCenterRequest::PushCenterRequest()
{
    requestMethod = "POST";
    requestUrl = listAddress();
}

std::string PushCenterRequest::listAddress()
{
    return ServiceSettings::shared().serviceAddress("pushServer") + "rest/push/listPush";
}

// The four subscription lists, 3 to 6, share one stored type, as does any value not tested here.
int32_t PushCenterRequest::storedType(int32_t requestType)
{
    if (requestType == kActivityList)
        return DBUtil::kActivityType;
    if (requestType == kAllMessagesList)
        return DBUtil::kAllUsersType;
    return DBUtil::kSubscriptionType;
}

Dictionary PushCenterRequest::listParameters(int32_t requestType, long page, const Array& subscriptions)
{
    Dictionary params { { "curPage", std::to_string(page) }, { "pageSize", "10" } };
    switch (requestType) {
    case kAllMessagesList:
        params.set("userScope", "ALL");
        break;
    case kGiftList:
    case kStrategyList:
    case kMobileGameList:
    case kPCGameList: {
        static constexpr const char* kinds[] = { "GIFT", "WALKTHROUGH", "NEW_MOBLIE", "NEW_PC" };
        params.set("userScope", "TAG");
        // The list number picks the name by its distance from kGiftList: kPCGameList is 6, 6 - 3 =
        // 3, so "NEW_PC". The four constants must stay consecutive and in the order of `kinds`.
        params.set("contentTypeEn", kinds[requestType - kGiftList]);
        // Left unset for the gift and strategy lists, which therefore send the codes of both
        // mobile and PC games.
        std::optional<long> onlyType;
        if (requestType == kMobileGameList)
            onlyType = 1;
        else if (requestType == kPCGameList)
            onlyType = 2;
        params.set("tags", tagsOf(subscriptions, onlyType));
        break;
    }
    // Takes the activity list and any unknown number; neither a scope nor tags are sent.
    default:
        params.set("contentTypeEn", "URL");
        break;
    }
    params.set("appId", "21");
    return params;
}

void PushCenterRequest::requestMethodPostWithDic(const Dictionary& params)
{
    for (const auto& [name, value] : params)
        postDictionary.set(name, value);
    startRequest();
}

RequestResult PushCenterRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    if (result.isNull())
        return {};
    return RequestResult { Value(), handelRequltData(result) };
}

std::shared_ptr<PushCenterRequest::Page> PushCenterRequest::handelRequltData(const Value& answer)
{
    const Value& page = answer["page"];
    const Value& content = page["content"];
    auto list = ModelList::createWithArray<PushCenterModelList>(content);
    auto result = std::make_shared<Page>();
    for (size_t index = 0; index < list->count(); ++index) {
        auto message = list->objectAtIndex<PushCenterModel>(index);
        if (!message)
            continue;
        // The raw row is looked up by the model's index, so the model list must keep the positions
        // of `content`. A skipped message does not shift the index.
        const Value& keyValue = content.asArray()[index]["keyValue"];
        message->t = routingField(keyValue, "t");
        message->i = routingField(keyValue, "i");
        message->p = routingField(keyValue, "p");
        message->s = routingField(keyValue, "s");
        message->u = routingField(keyValue, "u");
        message->url = routingField(keyValue, "URL");
        result->model.push_back(message);
    }
    // The nesting makes each value depend on the one before: an answer with curPage and pageCount
    // but no rowCount sets only curPage.
    if (page.contains("curPage")) {
        result->curPage = page["curPage"];
        if (page.contains("rowCount")) {
            result->rowCount = page["rowCount"];
            if (page.contains("pageCount"))
                result->pageCount = page["pageCount"];
        }
    }
    auto store = DBUtil::shareDBUtil();
    int32_t type = storedType(requestType);
    for (const auto& message : result->model) {
        // Set before the insert, so the stored message and the one in the delegate's Page carry
        // the same type.
        message->messageType = type;
        store->insertMessage_WithModel(type, *message);
    }
    return result;
}
