/*
 * Describes a list with no properties of its own whose elements are PCDetailModel records.
 */
#include "Model/PCGame/PCDetailList.h"

#include "Model/PCGame/PCDetailModel.h"

const ModelClass& PCDetailList::classInfo()
{
    static const ModelClass& info = ModelClass::define<PCDetailList, ModelList>("PCDetailList", {});
    return info;
}

const ModelClass& PCDetailList::elementClass() const
{
    return PCDetailModel::classInfo();
}
