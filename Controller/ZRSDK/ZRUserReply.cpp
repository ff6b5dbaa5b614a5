/*
 * Builds one reply entry by passing nested parts of the JSON to their own types.
 */
#include "Controller/ZRSDK/ZRUserReply.h"

ZRUserReply::ZRUserReply(const Value& json)
    : ZRBaseResponse(json)
    , source(objectFromDict_Key<ZRTopicSource>(json, "source"))
    , comments(objectsFromDict_Key<ZRComment>(json, "comments"))
    , topicId(getLongValueFromDict_Key(json, "topic_id"))
{
}
