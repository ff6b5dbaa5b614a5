/*
 * Registers the zone summary's fields under the names the model base finds them by, so that
 * filling and writing out need no code here. StrategyDetailInfo names this class as its base and
 * adds its own fields to these.
 */
#include "foundation/Model/StrategyBasicInfo.h"

const ModelClass& StrategyBasicInfo::classInfo()
{
    static const ModelClass& info = ModelClass::define<StrategyBasicInfo, ModelBase>("StrategyBasicInfo", {
        ModelProperty::make("ID", &StrategyBasicInfo::ID),
        ModelProperty::make("name", &StrategyBasicInfo::name),
        ModelProperty::make("externalSub", &StrategyBasicInfo::externalSub),
        ModelProperty::make("iconUrl", &StrategyBasicInfo::iconUrl),
        ModelProperty::make("introduce", &StrategyBasicInfo::introduce),
        ModelProperty::make("namevy", &StrategyBasicInfo::namevy),
        ModelProperty::make("sort", &StrategyBasicInfo::sort),
        ModelProperty::make("isHasLive", &StrategyBasicInfo::isHasLive),
        ModelProperty::make("isHasGift", &StrategyBasicInfo::isHasGift),
    });
    return info;
}

const ModelKeyMap* StrategyBasicInfo::dictionaryMap() const
{
    // The incoming key stands first and the property name second, so a value under "id" lands in
    // ID.
    static const ModelKeyMap map { { "id", "ID" } };
    return &map;
}
