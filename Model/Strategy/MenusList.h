#pragma once

#include "foundation/Model/ModelList.h"

// A zone's menus, or a menu's sub-menus.
class MenusList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override;
};
