#pragma once

#include "foundation/Model/ModelList.h"

// The player-report library's list. Unlike ModelList it stops at the first
// entry it cannot use: with texts, each is read as the JSON of one element
// until one gives none; with dictionaries, until an entry is not one.
class ZRModelList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }

    void setElementsWithArray(const Value& array) override;
};
