/*
 * Describes a gallery section to the model layer: property names in classInfo, JSON keys in
 * dictionaryMap, and a setter that treats flags apart.
 */
#include "Model/Picture/Section.h"

const ModelClass& Section::classInfo()
{
    static const ModelClass& info = ModelClass::define<Section, ModelBase>("Section", {
        ModelProperty::make("ID", &Section::ID),
        ModelProperty::make("title", &Section::title),
        ModelProperty::make("iconUrl", &Section::iconUrl),
        ModelProperty::make("isFixed", &Section::isFixed),
        ModelProperty::make("isDefault", &Section::isDefault),
        ModelProperty::make("isNew", &Section::isNew),
        ModelProperty::make("isRecommended", &Section::isRecommended),
        ModelProperty::make("isEnabled", &Section::isEnabled),
        ModelProperty::make("lastUpdateTime", &Section::lastUpdateTime),
    });
    return info;
}

const ModelKeyMap* Section::dictionaryMap() const
{
    // The flag keys lack the "is" of their properties: "Fixed" fills isFixed. "Icon" fills
    // iconUrl, and ID has no row.
    static const ModelKeyMap map {
        { "Title", "title" },
        { "Icon", "iconUrl" },
        { "Fixed", "isFixed" },
        { "Default", "isDefault" },
        { "New", "isNew" },
        { "Recommended", "isRecommended" },
        { "Enabled", "isEnabled" },
        { "LastUpdateTime", "lastUpdateTime" },
    };
    return &map;
}

void Section::setValueForProperty_Value(const ModelProperty& property, const Value& value)
{
    // The base setter handles just the values storeFlag declines, so no value is stored twice.
    if (!storeFlag(property, value))
        ModelBase::setValueForProperty_Value(property, value);
}
