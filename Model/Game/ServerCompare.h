#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <string>

// One month of a past schedule list: the time text of the first entry met
// in that month, and how many entries the month holds.
class ServerCompare : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }

    std::string key;
    int64_t number = 0;
};
