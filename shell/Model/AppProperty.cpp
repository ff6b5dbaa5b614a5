/*
 * Describes a server property to the model framework, with classInfo tying names to members and
 * dictionaryMap covering the one renamed key.
 */
#include "shell/Model/AppProperty.h"

const ModelClass& AppProperty::classInfo()
{
    static const ModelClass& info = ModelClass::define<AppProperty, ModelBase>("AppProperty", {
        ModelProperty::make("propertyID", &AppProperty::propertyID),
        ModelProperty::make("key", &AppProperty::key),
        ModelProperty::make("value", &AppProperty::value),
        ModelProperty::make("desc", &AppProperty::desc),
        ModelProperty::make("plat", &AppProperty::plat),
        ModelProperty::make("version", &AppProperty::version),
        ModelProperty::make("type", &AppProperty::type),
        ModelProperty::make("status", &AppProperty::status),
    });
    return info;
}

const ModelKeyMap* AppProperty::dictionaryMap() const
{
    // The reply's "id" goes to propertyID; being static, the map outlives the call that returns
    // its address.
    static const ModelKeyMap map { { "id", "propertyID" } };
    return &map;
}
