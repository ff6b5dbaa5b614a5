#pragma once

#include "foundation/Model/ModelList.h"

// A rank list of PC games.
class PopGameList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override;
};
