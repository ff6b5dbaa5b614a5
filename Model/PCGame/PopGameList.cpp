/*
 * Describes a list with no properties of its own whose elements are PopGame records.
 */
#include "Model/PCGame/PopGameList.h"

#include "Model/PCGame/PopGame.h"

const ModelClass& PopGameList::classInfo()
{
    static const ModelClass& info = ModelClass::define<PopGameList, ModelList>("PopGameList", {});
    return info;
}

const ModelClass& PopGameList::elementClass() const
{
    return PopGame::classInfo();
}
