/*
 * Describes the activity record to the model framework. The table in classInfo pairs each property
 * name with the field it stands for, and dictionaryMap renames the one JSON key that differs from
 * its property. The names in both must agree, since the map's right-hand side refers to a name in
 * the table.
 */
#include "Model/Activity/ActivityListModel.h"

// The static reference makes the definition run once, on the first call; later calls return the
// same description. A new field needs its own row here to be known to the framework, and the text
// in the row, not the C++ member, is the name it goes by.
const ModelClass& ActivityListModel::classInfo()
{
    static const ModelClass& info = ModelClass::define<ActivityListModel, ModelBase>("ActivityListModel", {
        ModelProperty::make("activity_id", &ActivityListModel::activity_id),
        ModelProperty::make("activityStatus", &ActivityListModel::activityStatus),
        ModelProperty::make("activityType", &ActivityListModel::activityType),
        ModelProperty::make("channels", &ActivityListModel::channels),
        ModelProperty::make("createTime", &ActivityListModel::createTime),
        ModelProperty::make("deleted", &ActivityListModel::deleted),
        ModelProperty::make("endTime", &ActivityListModel::endTime),
        ModelProperty::make("gameCode", &ActivityListModel::gameCode),
        ModelProperty::make("htmlUrl", &ActivityListModel::htmlUrl),
        ModelProperty::make("imageUrl", &ActivityListModel::imageUrl),
        ModelProperty::make("introduction", &ActivityListModel::introduction),
        ModelProperty::make("name", &ActivityListModel::name),
        ModelProperty::make("showInAndroid", &ActivityListModel::showInAndroid),
        ModelProperty::make("showInHistory", &ActivityListModel::showInHistory),
        ModelProperty::make("showInIOS", &ActivityListModel::showInIOS),
        ModelProperty::make("showInMsite", &ActivityListModel::showInMsite),
        ModelProperty::make("showInOthers", &ActivityListModel::showInOthers),
        ModelProperty::make("showTime", &ActivityListModel::showTime),
        ModelProperty::make("sortIndex", &ActivityListModel::sortIndex),
        ModelProperty::make("onlySetStartTime", &ActivityListModel::onlySetStartTime),
        ModelProperty::make("timeDetail", &ActivityListModel::timeDetail),
        ModelProperty::make("startTime", &ActivityListModel::startTime),
        ModelProperty::make("updateTime", &ActivityListModel::updateTime),
        ModelProperty::make("strategyId", &ActivityListModel::strategyId),
        ModelProperty::make("isHasPopGame", &ActivityListModel::isHasPopGame),
        ModelProperty::make("isHasPhoneGame", &ActivityListModel::isHasPhoneGame),
    });
    return info;
}

// JSON "id" lands in activity_id. The map is static so that the returned pointer stays valid after
// the call.
const ModelKeyMap* ActivityListModel::dictionaryMap() const
{
    static const ModelKeyMap map { { "id", "activity_id" } };
    return &map;
}
