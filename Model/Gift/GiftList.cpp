/*
 * Describes a gift list with no properties of its own and names Gift as its element class.
 */
#include "Model/Gift/GiftList.h"

#include "Model/Gift/Gift.h"

const ModelClass& GiftList::classInfo()
{
    static const ModelClass& info = ModelClass::define<GiftList, ModelList>("GiftList", {});
    return info;
}

const ModelClass& GiftList::elementClass() const
{
    return Gift::classInfo();
}
