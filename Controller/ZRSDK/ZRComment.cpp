/*
 * Builds a comment and, through objectsFromDict_Key, the comments nested in it, then chains the
 * direct ones.
 */
#include "Controller/ZRSDK/ZRComment.h"

ZRComment::ZRComment(const Value& json)
    : ZRBaseResponse(json)
    , commentId(getLongValueFromDict_Key(json, "comment_id"))
    , createTime(getLongValueFromDict_Key(json, "create_time"))
    , supportCount(getIntValueFromDict_Key(json, "support_count"))
    , opposeCount(getIntValueFromDict_Key(json, "oppose_count"))
    , replyCount(getIntValueFromDict_Key(json, "reply_count"))
    , content(getStringValueFromDict_Key(json, "content"))
    , from(getStringValueFromDict_Key(json, "from"))
    , passport(objectFromDict_Key<ZRPassport>(json, "passport"))
    , commentRequestKey(getStringValueFromDict_Key(json, "comment_request_key"))
    , comments(objectsFromDict_Key<ZRComment>(json, "comments"))
{
    // The test keeps a missing list (unset) apart from an empty one.
    if (json["attachments"].isArray())
        attachments = objectsFromDict_Key<ZRAttachment>(json, "attachments");
    if (comments.empty())
        return;
    // The children are complete by now, so the loop replaces links their own constructors set:
    // with comments a and b, this links to a, and a to b instead of to a's first quote.
    nextCmt = comments.front();
    for (size_t i = 0; i + 1 < comments.size(); ++i)
        comments[i]->nextCmt = comments[i + 1];
}
