/*
 * Makes HyAdPosition the element class of this list model and adds no properties to ModelList.
 */
#include "shell/Model/HyAdPositionList.h"

#include "shell/Model/HyAdPosition.h"

const ModelClass& HyAdPositionList::classInfo()
{
    static const ModelClass& info = ModelClass::define<HyAdPositionList, ModelList>("HyAdPositionList", {});
    return info;
}

const ModelClass& HyAdPositionList::elementClass() const
{
    return HyAdPosition::classInfo();
}
