#pragma once

#include "foundation/Model/ModelList.h"

// Mobile-game records: schedule entries, similar games, batch lookups.
class QGGameDetailList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override;
};
