#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <string>

// An ad item that the content API embeds in list answers ("adList"): its
// caption, picture and target, and where it goes among the items.
class Advertisement : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelKeyMap* dictionaryMap() const override;

    int32_t advertisementId = 0;
    std::string words;
    // The picture's address.
    std::string pic;
    int32_t status = 0;
    double creDate = 0;
    double effDate = 0;
    double expDate = 0;
    int32_t showSecond = 0;
    int32_t type = 0;
    int32_t action = 0;
    // The target address.
    std::string url;
    int32_t targetType = 0;
    int32_t targetId = 0;
    int32_t turn = 0;
    int32_t position = 0;
};
