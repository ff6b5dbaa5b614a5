#pragma once

#include "foundation/Model/ModelList.h"

// The lines of a feedback conversation, oldest first.
class MessageList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override;
};
