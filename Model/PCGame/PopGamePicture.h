#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <string>

// One picture of a PC game's picture list, which pages by its time stamp.
class PopGamePicture : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }

    // The time stamp the list pages by.
    int64_t orderts = 0;
    std::string title;
    std::string picUrl;
};
