/*
 * Binds the two rank properties to their fields, once, on the first request.
 */
#include "Model/Game/GameRankM.h"

const ModelClass& GameRankM::classInfo()
{
    static const ModelClass& info = ModelClass::define<GameRankM, ModelBase>("GameRankM", {
        ModelProperty::make("gameID", &GameRankM::gameID),
        ModelProperty::make("name", &GameRankM::name),
    });
    return info;
}
