#pragma once

#include "foundation/Model/ModelList.h"

// The rows of the ad-position table.
class HyAdPositionList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override;
};
