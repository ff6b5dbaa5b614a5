#pragma once

#include "foundation/Model/ModelList.h"

// The carousel items of a zone.
class FocusImagesList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override;
};
