#pragma once

#include "foundation/Model/ModelList.h"

// A list of small rank records.
class GameRankMList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override;
};
