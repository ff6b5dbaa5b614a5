#pragma once

#include "foundation/Model/ModelList.h"

// The games of a mobile-game list answer, in the answer's order.
class GameList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override;
};
