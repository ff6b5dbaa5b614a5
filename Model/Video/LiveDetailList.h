/*
 * Declares a list model that hands LiveDetail to ModelList as the type of its elements.
 */
#pragma once

#include "foundation/Model/LiveDetail.h"
#include "foundation/Model/ModelList.h"

class LiveDetailList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override { return LiveDetail::classInfo(); }
};
