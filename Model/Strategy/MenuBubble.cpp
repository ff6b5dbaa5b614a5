/*
 * Registers the three properties of a bubble cache entry and maps the dictionary key "id" to the
 * ID property.
 */
#include "Model/Strategy/MenuBubble.h"

const ModelClass& MenuBubble::classInfo()
{
    static const ModelClass& info = ModelClass::define<MenuBubble, ModelBase>("MenuBubble", {
        ModelProperty::make("ID", &MenuBubble::ID),
        ModelProperty::make("count", &MenuBubble::count),
        ModelProperty::make("menu", &MenuBubble::menu),
    });
    return info;
}

const ModelKeyMap* MenuBubble::dictionaryMap() const
{
    static const ModelKeyMap map { { "id", "ID" } };
    return &map;
}
