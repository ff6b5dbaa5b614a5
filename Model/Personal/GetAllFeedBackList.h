#pragma once

#include "foundation/Model/ModelList.h"

// The pages of the feedback history.
class GetAllFeedBackList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override;
};
