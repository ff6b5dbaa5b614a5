#pragma once

#include "foundation/Model/ModelBase.h"
#include "foundation/Model/StrategyDetailInfo.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// What a strategy list answers. The recommendation list fills all but
// `indexedZones`: carousel items (RecommendPic and Advertisement), its
// zones, the game codes of its game recommendations and the total; the best
// list `strategyList` and `total`; the all list `indexedZones`, index
// letters in the order they first came, each with its zones in reply order.
class StrategyListAnswer : public ModelBase {
public:
    using Zones = std::vector<std::shared_ptr<StrategyDetailInfo>>;

    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }

    std::vector<std::shared_ptr<ModelBase>> bigPicList;
    Zones strategyList;
    Dictionary gameRecStrategyDir;
    std::string total;
    std::vector<std::pair<std::string, Zones>> indexedZones;
};
