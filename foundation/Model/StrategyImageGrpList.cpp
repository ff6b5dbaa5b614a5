/*
 * Makes the model list build its entries as StrategyImageGrp by naming that class; it adds no
 * properties of its own.
 */
#include "foundation/Model/StrategyImageGrpList.h"

#include "foundation/Model/StrategyImageGrp.h"

const ModelClass& StrategyImageGrpList::classInfo()
{
    static const ModelClass& info = ModelClass::define<StrategyImageGrpList, ModelList>("StrategyImageGrpList", {});
    return info;
}

const ModelClass& StrategyImageGrpList::elementClass() const
{
    return StrategyImageGrp::classInfo();
}
