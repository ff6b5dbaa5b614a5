#pragma once

#include "foundation/Model/ModelList.h"

// The messages of one page of a message-centre list, in answer order.
class PushCenterModelList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override;
};
