/*
 * Registers the list of zone summaries, which adds no properties, and names StrategyBasicInfo as
 * its element type.
 */
#include "Model/Strategy/StrategyBasicInfoList.h"

#include "foundation/Model/StrategyBasicInfo.h"

const ModelClass& StrategyBasicInfoList::classInfo()
{
    static const ModelClass& info = ModelClass::define<StrategyBasicInfoList, ModelList>("StrategyBasicInfoList", {});
    return info;
}

const ModelClass& StrategyBasicInfoList::elementClass() const
{
    return StrategyBasicInfo::classInfo();
}
