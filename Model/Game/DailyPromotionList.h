#pragma once

#include "foundation/Model/ModelList.h"

// Daily promotion records in answer order.
class DailyPromotionList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override;
};
