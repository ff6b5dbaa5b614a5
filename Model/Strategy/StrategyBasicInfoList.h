/*
 * Declares a list model whose element type is chosen in the source file.
 */
#pragma once

#include "foundation/Model/ModelList.h"

// Zone summaries.
class StrategyBasicInfoList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override;
};
