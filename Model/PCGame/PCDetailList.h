/*
 * Declares a list model that supplies its own class description and the class of its elements.
 */
#pragma once

#include "foundation/Model/ModelList.h"

// PC-game details.
class PCDetailList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override;
};
