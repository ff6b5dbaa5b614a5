/*
 * Reads a topic with its counts and comments; a missing count becomes -1, which keeps it apart
 * from a real 0, and a topic id that is not a number becomes 0.
 */
#include "Controller/ZRSDK/ZRLoadResponse.h"

ZRLoadResponse::ZRLoadResponse(const Value& json)
    : ZRBaseResponse(json)
    , topicId(getLongValueFromDict_Key(json, "topic_id"))
    , topicRequestKey(getStringValueFromDict_Key(json, "topic_request_key"))
    , cmtSum(getIntValueFromDict_Key(json, "cmt_sum"))
    , shareSum(getIntValueFromDict_Key(json, "share_sum"))
    , outerCmtSum(getIntValueFromDict_Key(json, "outer_cmt_sum"))
    , participationSum(getIntValueFromDict_Key(json, "participation_sum"))
    , likeSum(getIntValueFromDict_Key(json, "like_sum"))
    , comments(objectsFromDict_Key<ZRComment>(json, "comments"))
{
}
