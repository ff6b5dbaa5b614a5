/*
 * Registers the menu list and names Menu as its element type, also for sub-menus.
 */
#include "Model/Strategy/MenusList.h"

#include "Model/Strategy/Menu.h"

const ModelClass& MenusList::classInfo()
{
    static const ModelClass& info = ModelClass::define<MenusList, ModelList>("MenusList", {});
    return info;
}

const ModelClass& MenusList::elementClass() const
{
    return Menu::classInfo();
}
