/*
 * Declares a list with no properties of its own whose elements are Game records.
 */
#include "Model/Game/GameList.h"

#include "Model/Game/Game.h"

const ModelClass& GameList::classInfo()
{
    static const ModelClass& info = ModelClass::define<GameList, ModelList>("GameList", {});
    return info;
}

const ModelClass& GameList::elementClass() const
{
    return Game::classInfo();
}
