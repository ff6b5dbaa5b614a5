#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <string>

// One of the server's app properties: a named value (always a text) with
// which the portal switches features of the client.
class AppProperty : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelKeyMap* dictionaryMap() const override;

    int64_t propertyID = 0;
    std::string key;
    std::string value;
    std::string desc;
    int32_t plat = 0;
    std::string version;
    int32_t type = 0;
    int32_t status = 0;
};
