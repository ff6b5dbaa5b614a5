#pragma once

#include "foundation/Model/ModelList.h"

// News items of a list answer.
class NewsDetailList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override;
};
