#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>

// A gift of a game as the game's detail names it.
class QGGift4GameDetail : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelKeyMap* dictionaryMap() const override;

    int64_t giftID = 0;
    bool taoShow = false;
    bool qiangShow = false;
};
