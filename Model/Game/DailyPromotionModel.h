#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <string>

// A promoted mobile game of the front page's TOP10.
class DailyPromotionModel : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }

    std::string gameId;
    std::string gameName;
    std::string gameIconImageUrl;
    // The App Store address.
    std::string storeUrl;
    int64_t downloadCount = 0;
};
