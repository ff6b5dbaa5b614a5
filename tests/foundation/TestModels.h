/*
 * Declares the models that the tests fill, read and compare through ModelBase. Each class pairs a
 * static classInfo(), usable without an object, with a virtual modelClass() that gives the same
 * descriptor for an object known only by its base type.
 */
#pragma once

#include "foundation/Model/ModelBase.h"
#include "foundation/Model/ModelList.h"

// Small models that exercise every kind of property the model base knows.

// Shaped like the app-property record: "id" arrives as `propertyID`.
class TestProperty : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    // Not overridden in TestDerivedProperty, so the "id" mapping applies there too.
    const ModelKeyMap* dictionaryMap() const override;

    long propertyID = 0;
    std::string key;
    std::string value;
};

class TestPropertyList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    // Tells the list which model its entries are.
    const ModelClass& elementClass() const override { return TestProperty::classInfo(); }
};

// Inherits key and value; declares its own text and bool.
class TestDerivedProperty : public TestProperty {
public:
    static const ModelClass& classInfo();
    // Without this override, an object of this class would present itself as a plain TestProperty
    // and hide its two extra fields.
    const ModelClass& modelClass() const override { return classInfo(); }

    std::string extra;
    bool enabled = false;
};

class TestKinds : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }

    std::string text;
    // Can tell a missing text from an empty one, which the plain string above cannot.
    std::optional<std::string> optionalText;
    int8_t tiny = 0;
    int16_t small = 0;
    int32_t number = 0;
    int64_t big = 0;
    float ratio = 0;
    double score = 0;
    bool flag = false;
    unsigned count = 0;
    CGSize size;
    CGRect frame;
    CGPoint point;
    CGAffineTransform transform;
    std::optional<UIColor> color;
    Array items;
    Dictionary info;
    std::optional<Date> when;
    Value anything;
    std::shared_ptr<TestProperty> child;
    std::shared_ptr<TestPropertyList> children;
    std::string fixed = "fixed";
};
