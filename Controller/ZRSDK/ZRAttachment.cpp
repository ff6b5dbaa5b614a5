/*
 * Reads one attachment; a missing type becomes -1, a missing text stays unset.
 */
#include "Controller/ZRSDK/ZRAttachment.h"

ZRAttachment::ZRAttachment(const Value& json)
    : ZRBaseResponse(json)
    , type(getIntValueFromDict_Key(json, "type"))
    , url(getStringValueFromDict_Key(json, "url"))
    , description(getStringValueFromDict_Key(json, "description"))
{
}
