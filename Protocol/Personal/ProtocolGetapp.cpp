/*
 * Loads the recommended apps and rebuilds them from the last stored answer when asked. The raw
 * answer is what gets stored, and appsOfAnswer converts it in both cases.
 */
#include "Protocol/Personal/ProtocolGetapp.h"

#include "Model/FrontPage/App.h"
#include "Model/FrontPage/AppList.h"
#include "platform/foundation/JSON.h"
#include "platform/net/ServiceSettings.h"

void ProtocolGetapp::appApplyRequest()
{
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/ops/column/appRec";
    startRequest();
}

std::vector<std::shared_ptr<App>> ProtocolGetapp::appsOfAnswer(const Value& answer)
{
    std::vector<std::shared_ptr<App>> apps;
    auto list = ModelList::createWithArray<AppList>(answer["result"]);
    for (size_t index = 0; index < list->count(); ++index) {
        // Entries that do not yield an App are skipped, so the result can be shorter than the
        // answer's array.
        if (auto app = list->objectAtIndex<App>(index))
            apps.push_back(app);
    }
    return apps;
}

RequestResult ProtocolGetapp::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    cacheProtocol_withKey(result, kCacheKey);
    auto apps = std::make_shared<Apps>();
    apps->apps = appsOfAnswer(result);
    return RequestResult { Value(), apps };
}

std::optional<std::vector<std::shared_ptr<App>>> ProtocolGetapp::getCacheData() const
{
    auto cached = getProtocolCacheDataWithKey(kCacheKey);
    if (!cached)
        return std::nullopt;
    Value answer = cached->isString() ? JSON::parseOrNull(cached->asString()) : *cached;
    // Unparsable text ends here as nothing. A stored dictionary without apps gives an empty vector
    // instead, so callers can tell the two apart.
    if (!answer.isDictionary())
        return std::nullopt;
    return appsOfAnswer(answer);
}
