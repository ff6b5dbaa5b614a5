/*
 * Describes a list with no properties of its own whose elements are PopGameDetail records.
 */
#include "Model/PCGame/PopGameDetailList.h"

#include "Model/PCGame/PopGameDetail.h"

const ModelClass& PopGameDetailList::classInfo()
{
    static const ModelClass& info = ModelClass::define<PopGameDetailList, ModelList>("PopGameDetailList", {});
    return info;
}

const ModelClass& PopGameDetailList::elementClass() const
{
    return PopGameDetail::classInfo();
}
