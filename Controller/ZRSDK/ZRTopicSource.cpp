/*
 * Hands one JSON object to the base class, then reads three texts out of it.
 */
#include "Controller/ZRSDK/ZRTopicSource.h"

ZRTopicSource::ZRTopicSource(const Value& json)
    : ZRBaseResponse(json)
    , isvName(getStringValueFromDict_Key(json, "isvName"))
    , topicTitle(getStringValueFromDict_Key(json, "topicTitle"))
    , topicUrl(getStringValueFromDict_Key(json, "topicUrl"))
{
}
