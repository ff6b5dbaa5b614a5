#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <string>

// One picture of a PC game's detail page.
class PicModel : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }

    int32_t orderts = 0;
    std::string title;
    std::string picUrl;
};
