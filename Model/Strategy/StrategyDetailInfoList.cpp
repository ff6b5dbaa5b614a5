/*
 * Registers the list of full zone records, which adds no properties, and names StrategyDetailInfo
 * as its element type.
 */
#include "Model/Strategy/StrategyDetailInfoList.h"

#include "foundation/Model/StrategyDetailInfo.h"

const ModelClass& StrategyDetailInfoList::classInfo()
{
    static const ModelClass& info = ModelClass::define<StrategyDetailInfoList, ModelList>("StrategyDetailInfoList", {});
    return info;
}

const ModelClass& StrategyDetailInfoList::elementClass() const
{
    return StrategyDetailInfo::classInfo();
}
