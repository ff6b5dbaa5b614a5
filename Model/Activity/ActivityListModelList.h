/*
 * Declares a list whose element type is given by an override, not a template argument.
 */
#pragma once

#include "foundation/Model/ModelList.h"

// A page of activities.
class ActivityListModelList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override;
};
