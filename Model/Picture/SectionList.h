#pragma once

#include "foundation/Model/ModelList.h"

// The sections of the funny-picture gallery.
class SectionList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override;
};
