#pragma once

#include "foundation/Model/ModelList.h"

// The gifts of a game now on offer.
class QGGift4GameDetailList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override;
};
