/*
 * Posts a feedback message and remembers the answer, from which getCatchId later reads the id. The
 * archive holds one answer, so the id is that of the latest stored one.
 */
#include "Protocol/Personal/SendFeedBackRequest.h"

#include "platform/net/ServiceSettings.h"

namespace {

// Missing and empty text are treated alike: the name is not put into the body.
void setIfPresent(Dictionary& body, const char* name, const std::optional<std::string>& value)
{
    if (value && !value->empty())
        body.set(name, *value);
}

} // namespace

void SendFeedBackRequest::sendFeedBackMessageToServer_channel_contact_content_preId(const std::string& version,
    const std::optional<std::string>& channel, const std::optional<std::string>& contact, const std::string& content,
    const std::optional<std::string>& preId)
{
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/sp/feedback";
    requestMethod = "POST";
    // The body is rebuilt for each message; otherwise a contact given earlier would be sent again
    // when this call has none.
    postDictionary.clear();
    postDictionary.set("version", version);
    setIfPresent(postDictionary, "channel", channel);
    setIfPresent(postDictionary, "contact", contact);
    // Set directly, like the version, so both names are present even when their text is empty.
    postDictionary.set("content", content);
    setIfPresent(postDictionary, "preId", preId);
    startRequest();
}

RequestResult SendFeedBackRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    // A null answer returns before the archive is touched, so the earlier id stays readable.
    if (result.isNull())
        return {};
    cacheProtocol_withKey(result, kCacheKey);
    RequestResult answer;
    answer.value = result;
    return answer;
}

Value SendFeedBackRequest::getCatchId() const
{
    Value archived = archivedAnswer(kCacheKey);
    // Null tells the caller that there is no id, which a plain number could not.
    if (archived.isNull())
        return {};
    return Value(archived["id"].longValue());
}
