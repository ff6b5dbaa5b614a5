#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <string>

// The summary of one PC game on its summary page.
class PopGameDetail : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }

    int32_t gameCode = 0;
    std::string gameName;
    std::string gameIntro;
    std::string gameTypeName;
    std::string primarySpName;
    std::string showPicUrl;
    int32_t newsRelaNum = 0;
    int32_t videoRelaNum = 0;
    int32_t picRelaNum = 0;
};
