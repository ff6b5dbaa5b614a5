#pragma once

#include "foundation/Model/ModelBase.h"

#include <string>

// One picture of a PC game's picture list, which pages by its time stamp.
class PopGamePicture : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }

    // The number as the service sends it.
    Value orderts;
    std::string title;
    std::string picUrl;
};
