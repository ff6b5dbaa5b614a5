#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <string>

// A video author and the places they can be found.
class Vloger : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelKeyMap* dictionaryMap() const override;

    int32_t logerID = 0;
    std::string name;
    std::string taobao;
    std::string weixin;
    std::string blog;
};
