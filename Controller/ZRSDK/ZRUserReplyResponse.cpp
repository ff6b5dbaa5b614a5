/*
 * Turns the answer's "userReplies" into one typed object per entry.
 */
#include "Controller/ZRSDK/ZRUserReplyResponse.h"

ZRUserReplyResponse::ZRUserReplyResponse(const Value& json)
    : ZRBaseResponse(json)
    , userReplies(objectsFromDict_Key<ZRUserReply>(json, "userReplies"))
{
}
