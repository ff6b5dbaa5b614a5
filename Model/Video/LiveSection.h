#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <string>

// One game section of the live list.
class LiveSection : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }

    int32_t gameId = 0;
    std::string gameName;
};
