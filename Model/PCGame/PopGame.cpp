/*
 * Describes a ranked PC game by text and integer fields under their own names.
 */
#include "Model/PCGame/PopGame.h"

const ModelClass& PopGame::classInfo()
{
    // Each string matches its member's name; a new member stays out of the description until it
    // gets a line here.
    static const ModelClass& info = ModelClass::define<PopGame, ModelBase>("PopGame", {
        ModelProperty::make("gameCode", &PopGame::gameCode),
        ModelProperty::make("gameName", &PopGame::gameName),
        ModelProperty::make("gameIntro", &PopGame::gameIntro),
        ModelProperty::make("logoPicUrl", &PopGame::logoPicUrl),
        ModelProperty::make("heats", &PopGame::heats),
        ModelProperty::make("rank", &PopGame::rank),
        ModelProperty::make("rankChange", &PopGame::rankChange),
        ModelProperty::make("strategyId", &PopGame::strategyId),
    });
    return info;
}
