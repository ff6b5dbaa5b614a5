#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <string>

// One picture of a strategy zone's picture group, as the content API sends
// it; the picture viewer shows its full-size picture.
class StrategyPicture : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelKeyMap* dictionaryMap() const override;

    int32_t pictureId = 0;
    // The full-size picture.
    std::string orginUrl;
    std::string smallUrl;
    std::string bigUrl;
    int32_t picGroupId = 0;
};
