#include "foundation/Model/StrategyImageGrp.h"

const ModelClass& StrategyImageGrp::classInfo()
{
    static const ModelClass& info = ModelClass::define<StrategyImageGrp, ModelBase>("StrategyImageGrp", {
        ModelProperty::make("title", &StrategyImageGrp::title),
        ModelProperty::make("picUrl", &StrategyImageGrp::picUrl),
        ModelProperty::make("picGroupId", &StrategyImageGrp::picGroupId),
        ModelProperty::make("width", &StrategyImageGrp::width),
        ModelProperty::make("height", &StrategyImageGrp::height),
        ModelProperty::make("orderts", &StrategyImageGrp::orderts),
        ModelProperty::make("strategyId", &StrategyImageGrp::strategyId),
        ModelProperty::make("picNumber", &StrategyImageGrp::picNumber),
        ModelProperty::make("photos", &StrategyImageGrp::photos),
    });
    return info;
}
