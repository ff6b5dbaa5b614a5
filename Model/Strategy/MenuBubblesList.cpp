/*
 * Registers the bubble list without properties of its own and names MenuBubble as its element
 * type.
 */
#include "Model/Strategy/MenuBubblesList.h"

#include "Model/Strategy/MenuBubble.h"

const ModelClass& MenuBubblesList::classInfo()
{
    static const ModelClass& info = ModelClass::define<MenuBubblesList, ModelList>("MenuBubblesList", {});
    return info;
}

const ModelClass& MenuBubblesList::elementClass() const
{
    return MenuBubble::classInfo();
}
