/*
 * Names GameRankM as the element class of a list that adds no properties itself.
 */
#include "Model/Game/GameRankMList.h"

#include "Model/Game/GameRankM.h"

const ModelClass& GameRankMList::classInfo()
{
    static const ModelClass& info = ModelClass::define<GameRankMList, ModelList>("GameRankMList", {});
    return info;
}

const ModelClass& GameRankMList::elementClass() const
{
    return GameRankM::classInfo();
}
