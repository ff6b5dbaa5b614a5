#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>

// The typed form of one zone's entry of the bubble cache.
class MenuBubble : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelKeyMap* dictionaryMap() const override;

    int32_t ID = 0;
    int32_t count = 0;
    Array menu;
};
