/*
 * Reads the uploaded file's address, unset when it is not text.
 */
#include "Controller/ZRSDK/ZRAttachmentResponse.h"

ZRAttachmentResponse::ZRAttachmentResponse(const Value& json)
    : ZRBaseResponse(json)
    , url(getStringValueFromDict_Key(json, "url"))
{
}
