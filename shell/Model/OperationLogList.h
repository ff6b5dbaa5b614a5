/*
 * A model list whose element class is OperationLog, with no properties of its own registered.
 */
#pragma once

#include "foundation/Model/ModelList.h"

// Operation-log records.
class OperationLogList : public ModelList {
public:
    // The record is built on the first call and shared by later ones.
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override;
};
