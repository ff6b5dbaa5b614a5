#pragma once

#include "foundation/Model/ModelList.h"

// Ad items of a content-API list answer.
class AdvertisementList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override;
};
