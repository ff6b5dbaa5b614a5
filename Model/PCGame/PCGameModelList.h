#pragma once

#include "foundation/Model/ModelList.h"

// PC games of a list answer.
class PCGameModelList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override;
};
