#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>

// An ad item of a content-API list answer: where it goes among the items.
class Advertisement : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }

    int32_t turn = 0;
    int32_t position = 0;
};
