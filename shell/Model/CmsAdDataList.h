#pragma once

#include "foundation/Model/ModelList.h"

// The ads of one content-API ad slot.
class CmsAdDataList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override;
};
