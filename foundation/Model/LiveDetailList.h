#pragma once

#include "foundation/Model/ModelList.h"

// Live rooms in the order of the answer.
class LiveDetailList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override;
};
