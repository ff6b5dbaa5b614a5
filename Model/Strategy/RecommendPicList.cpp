/*
 * Registers the recommended carousel list, which adds no properties, and names RecommendPic as its
 * element type.
 */
#include "Model/Strategy/RecommendPicList.h"

#include "Model/Strategy/RecommendPic.h"

const ModelClass& RecommendPicList::classInfo()
{
    static const ModelClass& info = ModelClass::define<RecommendPicList, ModelList>("RecommendPicList", {});
    return info;
}

const ModelClass& RecommendPicList::elementClass() const
{
    return RecommendPic::classInfo();
}
