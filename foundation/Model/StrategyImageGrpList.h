#pragma once

#include "foundation/Model/ModelList.h"

// Picture groups of a strategy zone's picture menu.
class StrategyImageGrpList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override;
};
