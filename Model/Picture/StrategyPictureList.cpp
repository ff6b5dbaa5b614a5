/*
 * Declares a list model for strategy pictures: no properties of its own, and StrategyPicture as
 * element class.
 */
#include "Model/Picture/StrategyPictureList.h"

#include "Model/Picture/StrategyPicture.h"

const ModelClass& StrategyPictureList::classInfo()
{
    static const ModelClass& info = ModelClass::define<StrategyPictureList, ModelList>("StrategyPictureList", {});
    return info;
}

const ModelClass& StrategyPictureList::elementClass() const
{
    return StrategyPicture::classInfo();
}
