#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <string>

// One row of the ad-position table: in which slot of its list or carousel
// the ad of a position goes.
class HyAdPosition : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }

    int32_t adClientId = 0;
    std::string version;
    // The position id.
    std::string adNums;
    // The list the position belongs to.
    std::string idenNums;
    std::string AdDescription;
    std::string isShow;
    // 1-based place in its list.
    int32_t sequence = 0;
    int32_t type = 0;
};
