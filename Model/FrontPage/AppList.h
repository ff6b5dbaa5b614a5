#pragma once

#include "foundation/Model/ModelList.h"

// Recommended apps in the order the portal lists them.
class AppList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override;
};
