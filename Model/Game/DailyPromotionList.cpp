/*
 * Registers the list type, which adds no properties, and gives DailyPromotionModel as its element
 * type.
 */
#include "Model/Game/DailyPromotionList.h"

#include "Model/Game/DailyPromotionModel.h"

const ModelClass& DailyPromotionList::classInfo()
{
    static const ModelClass& info = ModelClass::define<DailyPromotionList, ModelList>("DailyPromotionList", {});
    return info;
}

const ModelClass& DailyPromotionList::elementClass() const
{
    return DailyPromotionModel::classInfo();
}
