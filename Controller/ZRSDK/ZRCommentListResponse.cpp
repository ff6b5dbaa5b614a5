/*
 * Reads a comment list, skipping elements that are not JSON objects.
 */
#include "Controller/ZRSDK/ZRCommentListResponse.h"

ZRCommentListResponse::ZRCommentListResponse(const Value& json)
    : ZRBaseResponse(json)
    , comments(objectsFromDict_Key<ZRComment>(json, "comments"))
{
}
