#pragma once

#include "foundation/Model/ModelList.h"

// Full zone records, as the strategy lists and the game content answer carry them.
class StrategyDetailInfoList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override;
};
