/*
 * Asks for the property list and hands it to the delegate, while one property is also put aside in
 * the archive. The handler writes that entry and getCacheData reads it back under the same key.
 */
#include "shell/Protocol/AppPropertyRequest.h"

#include "platform/foundation/JSON.h"
#include "platform/net/ServiceSettings.h"
#include "shell/Model/AppProperty.h"
#include "shell/Model/AppPropertyList.h"

namespace {

constexpr const char* kActivePageKey = "activePage";
constexpr const char* kActiveArrayKey = "activeArray";

} // namespace

void AppPropertyRequest::requestAppProperty()
{
    isSilenceRequest = true;
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/sys/sysProperty";
    requestMethod = "POST";
    postDictionary.clear();
    startRequest();
}

RequestResult AppPropertyRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    // The empty array stands in for a missing or odd "result", so the loop and the delegate get a
    // list in either case.
    auto list = ModelList::createWithArray<AppPropertyList>(result["result"].isArray() ? result["result"] : Value(Array {}));
    for (const auto& element : *list) {
        auto property = std::dynamic_pointer_cast<AppProperty>(element);
        if (!property || property->key != kActivePageKey)
            continue;
        // A value that is not JSON is archived as nothing.
        cacheProtocol_withKey(JSON::parseOrNull(property->value), kActiveArrayKey);
        // Only the first property with the key counts; a later one is not looked at.
        break;
    }
    return RequestResult { Value(), list };
}

std::optional<Value> AppPropertyRequest::getCacheData() const
{
    auto archived = getProtocolCacheDataWithKey(kActiveArrayKey);
    // A null may have been archived for an unreadable value, so it counts as nothing stored.
    if (!archived || archived->isNull())
        return std::nullopt;
    return archived;
}
