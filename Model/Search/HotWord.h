#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <string>

// A search term the portal promotes for a category.
class HotWord : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelKeyMap* dictionaryMap() const override;

    int32_t wordID = 0;
    std::string createDate;
    std::string lastReqDate;
    int32_t reqCount = 0;
    int32_t status = 0;
    int32_t type = 0;
    std::string word;
    // 1: the default word of its list.
    int32_t suggestWord = 0;
    // 1: a promoted word.
    int32_t isAd = 0;
};
