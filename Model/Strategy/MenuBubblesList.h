#pragma once

#include "foundation/Model/ModelList.h"

// Typed entries of the bubble cache.
class MenuBubblesList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override;
};
