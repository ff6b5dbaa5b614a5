#pragma once

#include "foundation/Model/ModelList.h"

// Funny-picture groups of a list answer.
class PhotosList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override;
};
