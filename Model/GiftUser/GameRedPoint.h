#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>

// A game's red point: whether its strategy zone has news and which of its
// gifts are new to the user. Its JSON keys are its member names.
class GameRedPoint : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }

    int32_t gameCode = 0;
    int64_t strategyStatus = 0;
    Array giftIds;
};
