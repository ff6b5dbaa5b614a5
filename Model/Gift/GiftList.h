#pragma once

#include "foundation/Model/ModelList.h"

// Gifts in the order the gift API lists them.
class GiftList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override;
};
