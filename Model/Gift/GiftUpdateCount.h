#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>

// Today's gift figures of one game kind; -1 stands for a figure that has
// not been received.
class GiftUpdateCount : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelKeyMap* dictionaryMap() const override;

    int64_t todayUpdateCount = -1;
    int64_t todayQiangCount = -1;
    int64_t todayTaoCount = -1;
};
