#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <string>

// One section (channel) of the funny-picture gallery, as the picture API
// lists it.
class Section : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelKeyMap* dictionaryMap() const override;
    void setValueForProperty_Value(const ModelProperty& property, const Value& value) override;

    int32_t ID = 0;
    std::string title;
    std::string iconUrl;
    bool isFixed = false;
    bool isDefault = false;
    bool isNew = false;
    bool isRecommended = false;
    bool isEnabled = false;
    double lastUpdateTime = 0;
};
