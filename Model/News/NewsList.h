#pragma once

#include "foundation/Model/ModelBase.h"

// A news list in the portal's older key style: the keys of a news item
// written with a capital first letter ("newsTitle" read as "NewsTitle").
// It keeps no fields of its own.
class NewsList : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelKeyMap* dictionaryMap() const override;
};
