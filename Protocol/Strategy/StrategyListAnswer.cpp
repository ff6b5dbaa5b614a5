/*
 * Defines the answer's class info on the first call and hands out the same reference afterwards.
 */
#include "Protocol/Strategy/StrategyListAnswer.h"

const ModelClass& StrategyListAnswer::classInfo()
{
    static const ModelClass& info = ModelClass::define<StrategyListAnswer, ModelBase>("StrategyListAnswer", {});
    return info;
}
