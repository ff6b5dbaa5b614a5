#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <string>

// A game's place in a rank: its id and name.
class GameRankM : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }

    int32_t gameID = 0;
    std::string name;
};
