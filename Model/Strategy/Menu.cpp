/*
 * Describes a menu entry to the model layer: classInfo() lists its properties and dictionaryMap()
 * turns the key "id" into "ID". Menus nest, because the subMenus property is a MenusList, whose
 * elements are Menu objects again.
 */
#include "Model/Strategy/Menu.h"

#include "Model/Strategy/MenusList.h"

const ModelClass& Menu::classInfo()
{
    // The header only forward-declares MenusList; its full definition is included here, where
    // subMenus is registered. The static is set up once, on the first call.
    static const ModelClass& info = ModelClass::define<Menu, ModelBase>("Menu", {
        ModelProperty::make("ID", &Menu::ID),
        ModelProperty::make("strategyId", &Menu::strategyId),
        ModelProperty::make("parentId", &Menu::parentId),
        ModelProperty::make("name", &Menu::name),
        ModelProperty::make("type", &Menu::type),
        ModelProperty::make("picUrl", &Menu::picUrl),
        ModelProperty::make("pageUrl", &Menu::pageUrl),
        ModelProperty::make("apkUrl", &Menu::apkUrl),
        ModelProperty::make("newsType", &Menu::newsType),
        ModelProperty::make("subMenus", &Menu::subMenus),
        ModelProperty::make("bgColor", &Menu::bgColor),
        ModelProperty::make("bgClickColor", &Menu::bgClickColor),
        ModelProperty::make("nameColor", &Menu::nameColor),
        ModelProperty::make("isBubble", &Menu::isBubble),
        ModelProperty::make("mts", &Menu::mts),
        ModelProperty::make("subts", &Menu::subts),
        ModelProperty::make("cts", &Menu::cts),
    });
    return info;
}

const ModelKeyMap* Menu::dictionaryMap() const
{
    static const ModelKeyMap map { { "id", "ID" } };
    return &map;
}
