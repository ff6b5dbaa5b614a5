#pragma once

#include "Model/Video/LiveSection.h"
#include "foundation/Model/ModelList.h"

// The game sections of the live list.
class LiveSectionList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override { return LiveSection::classInfo(); }
};
