/*
 * Tells the model layer which fields a push message has and which JSON key is renamed on the way
 * in.
 */
#include "Model/Personal/PushCenterModel.h"

const ModelClass& PushCenterModel::classInfo()
{
    // A new field needs its own row here. messageType starts at 0, the same number as
    // DBUtil::kActivityType, so a message whose type was not set looks like an activity.
    static const ModelClass& info = ModelClass::define<PushCenterModel, ModelBase>("PushCenterModel", {
        ModelProperty::make("push_id", &PushCenterModel::push_id),
        ModelProperty::make("title", &PushCenterModel::title),
        ModelProperty::make("content", &PushCenterModel::content),
        ModelProperty::make("sendDate", &PushCenterModel::sendDate),
        ModelProperty::make("t", &PushCenterModel::t),
        ModelProperty::make("s", &PushCenterModel::s),
        ModelProperty::make("p", &PushCenterModel::p),
        ModelProperty::make("u", &PushCenterModel::u),
        ModelProperty::make("i", &PushCenterModel::i),
        ModelProperty::make("url", &PushCenterModel::url),
        ModelProperty::make("userId", &PushCenterModel::userId),
        ModelProperty::make("isRead", &PushCenterModel::isRead),
        ModelProperty::make("isDelete", &PushCenterModel::isDelete),
        ModelProperty::make("messageType", &PushCenterModel::messageType),
    });
    return info;
}

const ModelKeyMap* PushCenterModel::dictionaryMap() const
{
    // The JSON key stands left, the property name right; only the id is renamed.
    static const ModelKeyMap map { { "id", "push_id" } };
    return &map;
}
