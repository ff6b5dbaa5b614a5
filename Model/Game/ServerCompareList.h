#pragma once

#include "foundation/Model/ModelList.h"

// The month groups of a schedule list.
class ServerCompareList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override;
};
