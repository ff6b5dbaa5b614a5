/*
 * Ties the list to LiveDetail, the class elementClass() reports for its elements; it adds no
 * properties.
 */
#include "foundation/Model/LiveDetailList.h"

#include "foundation/Model/LiveDetail.h"

const ModelClass& LiveDetailList::classInfo()
{
    static const ModelClass& info = ModelClass::define<LiveDetailList, ModelList>("LiveDetailList", {});
    return info;
}

const ModelClass& LiveDetailList::elementClass() const
{
    return LiveDetail::classInfo();
}
