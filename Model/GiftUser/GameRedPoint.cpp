/*
 * Describes a game's red point by three fields under their own names; giftIds is a plain Array,
 * and no element class is named for it.
 */
#include "Model/GiftUser/GameRedPoint.h"

#include "foundation/Model/ModelClass.h"
#include "foundation/Model/ModelProperty.h"

const ModelClass& GameRedPoint::classInfo()
{
    static const ModelClass& info = ModelClass::define<GameRedPoint, ModelBase>("GameRedPoint", {
        ModelProperty::make("gameCode", &GameRedPoint::gameCode),
        ModelProperty::make("strategyStatus", &GameRedPoint::strategyStatus),
        ModelProperty::make("giftIds", &GameRedPoint::giftIds),
    });
    return info;
}
