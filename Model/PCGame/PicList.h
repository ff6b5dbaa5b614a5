#pragma once

#include "foundation/Model/ModelList.h"

// The pictures of a PC game's detail page.
class PicList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override;
};
