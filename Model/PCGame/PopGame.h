#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <string>

// A PC game in the per-category rank lists of the news columns.
class PopGame : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }

    int32_t gameCode = 0;
    std::string gameName;
    std::string gameIntro;
    std::string logoPicUrl;
    int32_t heats = 0;
    int32_t rank = 0;
    int32_t rankChange = 0;
    int32_t strategyId = 0;
};
