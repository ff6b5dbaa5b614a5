/*
 * Holds a picture group's fields with defaults, so that a group filled from a partial answer still
 * has defined values.
 */
#pragma once

#include "Model/Picture/Section.h"
#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <memory>
#include <string>

// One funny-picture group, as the picture API lists it.
class Photos : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelKeyMap* dictionaryMap() const override;
    // Overridden because of the bool fields below, which storeFlag is offered before the base
    // setter.
    void setValueForProperty_Value(const ModelProperty& property, const Value& value) override;

    int32_t ID = 0;
    // Null until a section is set, so check it before use; copies of the group share the same
    // Section.
    std::shared_ptr<Section> section;
    int32_t type = 0;
    std::string title;
    std::string content;
    std::string middleUrl;
    std::string bigUrl;
    int32_t picCount = 0;
    int32_t viewCount = 0;
    int32_t rantCount = 0;
    int32_t commentCount = 0;
    int32_t dingCount = 0;
    int32_t caiCount = 0;
    bool isRead = false;
    bool isHot = false;
    bool isNew = false;
    bool isAd = false;
    std::string editor;
    // The publication time stamp; the lists page by it.
    double publicDate = 0;
    double lastUpdateTime = 0;
};
