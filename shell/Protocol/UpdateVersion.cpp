/*
 * Posts the app's version and channel to the content API and turns the reply's "result" array into
 * model objects.
 */
#include "shell/Protocol/UpdateVersion.h"

#include "platform/foundation/NSBundle.h"
#include "platform/net/ServiceSettings.h"
#include "shell/Config.h"
#include "shell/Model/VersionList.h"

void UpdateVersion::updateVersion()
{
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/sp/appVersion";
    requestMethod = "POST";
    postDictionary.clear();
    postDictionary.set("ver", NSBundle::mainBundle()->shortVersionString());
    postDictionary.set("channel", Config::appChannelID().value_or(""));
    startRequest();
}

RequestResult UpdateVersion::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    // createWithArray is given an array whatever the reply holds: a "result" of another kind
    // counts as an empty one.
    auto list = ModelList::createWithArray<VersionList>(result["result"].isArray() ? result["result"] : Value(Array {}));
    return RequestResult { Value(), list };
}
