/*
 * Reads the replies as full comments, in the answer's order.
 */
#include "Controller/ZRSDK/ZRCommentReplyResponse.h"

ZRCommentReplyResponse::ZRCommentReplyResponse(const Value& json)
    : ZRBaseResponse(json)
    , comments(objectsFromDict_Key<ZRComment>(json, "comments"))
{
}
