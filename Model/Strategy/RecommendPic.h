#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <string>

// One carousel item of the recommended strategy list: link type 1 opens the
// zone whose strategy id is `link`, 2 the web page at `link`.
class RecommendPic : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }

    int64_t linkType = 0;
    std::string link;
    std::string title;
    int64_t sort = 0;
    int32_t type = 0;
    std::string imageUrl;
};
