#include "Model/Game/DailyPromotionModel.h"

const ModelClass& DailyPromotionModel::classInfo()
{
    static const ModelClass& info = ModelClass::define<DailyPromotionModel, ModelBase>("DailyPromotionModel", {
        ModelProperty::make("gameId", &DailyPromotionModel::gameId),
        ModelProperty::make("gameName", &DailyPromotionModel::gameName),
        ModelProperty::make("gameIconImageUrl", &DailyPromotionModel::gameIconImageUrl),
        ModelProperty::make("storeUrl", &DailyPromotionModel::storeUrl),
        ModelProperty::make("downloadCount", &DailyPromotionModel::downloadCount),
    });
    return info;
}
