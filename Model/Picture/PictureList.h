#pragma once

#include "foundation/Model/ModelList.h"

// The pictures of a funny-picture group.
class PictureList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override;
};
