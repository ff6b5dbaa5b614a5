#pragma once

#include "foundation/Model/ModelList.h"

// The server's app properties in the order of the reply.
class AppPropertyList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override;
};
