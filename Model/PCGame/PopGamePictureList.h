#pragma once

#include "foundation/Model/ModelList.h"

// The pictures of a PC game.
class PopGamePictureList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override;
};
