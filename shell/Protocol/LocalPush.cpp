/*
 * Requests the local-reminder settings and flattens the reply's content items into one Dictionary.
 * A fresh reply is archived whole before parseData reads it, and getLocalPushSettingCache sends
 * the archive through the same parseData, so fetched and cached settings have the same shape and
 * can be compared key by key.
 */
#include "shell/Protocol/LocalPush.h"

#include "platform/foundation/JSON.h"
#include "platform/net/ServiceSettings.h"

namespace {

constexpr const char* kArchiveKey = "LocalPush";

void setPresent(Dictionary& settings, const std::string& key, const Value& value)
{
    // A null is left out, so a missing time or text shows as an absent key instead of a null
    // entry.
    if (!value.isNull())
        settings.set(key, value);
}

} // namespace

void LocalPush::getLocalPushSetting()
{
    requestUrl = ServiceSettings::shared().serviceAddress("pushServer") + "rest/push/localPush";
    requestMethod = "POST";
    isSilenceRequest = true;
    postDictionary = Dictionary { { "", "" } };
    startRequest();
}

RequestResult LocalPush::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    if (result.isNull())
        return RequestResult {};
    // Anything but an object would only replace good settings with none.
    if (result.isDictionary())
        cacheProtocol_withKey(result, kArchiveKey);
    return RequestResult { Value(parseData(result)), nullptr };
}

Dictionary LocalPush::parseData(const Value& reply) const
{
    Dictionary settings;
    for (const auto& item : reply["page"]["content"].asArray()) {
        const Value& kind = item["contentType"];
        const Value& keyValue = item["keyValue"];
        if (kind.isNull() || keyValue.isNull())
            continue;
        const std::string& name = kind["name"].asString();
        if (name == "GoodFeedback" || name == "NotLogin") {
            // With a "time" of 7 and the content "Hi", a NotLogin item gives "NotLogin" = 7 and
            // "NotLogin_text" = "Hi".
            setPresent(settings, name, keyValue["time"]);
            setPresent(settings, name + "_text", item["content"]);
        } else if (name == "GIFT" || name == "ACT_CENTER") {
            setPresent(settings, name, item["content"]);
        }
    }
    return settings;
}

std::optional<Dictionary> LocalPush::getLocalPushSettingCache() const
{
    // An absent archive gives nothing, which callers can tell from an archived reply that held no
    // usable items.
    auto archived = getProtocolCacheDataWithKey(kArchiveKey);
    if (!archived || archived->isNull())
        return std::nullopt;
    if (archived->isDictionary())
        return parseData(*archived);
    // Older archives kept the reply as JSON data.
    std::string text = archived->isBytes() ? std::string(archived->asBytes().begin(), archived->asBytes().end()) : archived->stringValue();
    return parseData(JSON::parseOrNull(text));
}
