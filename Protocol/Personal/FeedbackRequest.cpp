/*
 * Shared ground of the feedback requests: a pass-through reply handler and an archive reader.
 */
#include "Protocol/Personal/FeedbackRequest.h"

#include "platform/foundation/JSON.h"

RequestResult FeedbackRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    RequestResult answer;
    answer.value = result;
    return answer;
}

Value FeedbackRequest::archivedAnswer(std::string_view key) const
{
    auto archived = getProtocolCacheDataWithKey(key);
    if (!archived)
        return {};
    // Text goes through the JSON parser, so callers can index both stored forms alike.
    if (archived->isString())
        return JSON::parseOrNull(archived->asString());
    return *archived;
}
