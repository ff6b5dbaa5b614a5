#pragma once

#include "foundation/Model/ModelBase.h"

// The player-report library's own model base. It fills and writes out as
// ModelBase does, except: a value that is not a dictionary gives no model;
// the text "<null>" is stored like any text; 64-bit integers are neither
// filled nor written out (""); a text property takes only texts, and
// dictionaries and arrays as their compact JSON.
class ZRModelBase : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }

    template<typename T>
    static std::shared_ptr<T> createWithDictionary(const Value& dictionary)
    {
        if (!dictionary.isDictionary())
            return nullptr;
        return ModelBase::createWithDictionary<T>(dictionary);
    }

    void setValueForProperty_Value(const ModelProperty& property, const Value& value) override;
    std::optional<Value> stringValueForProperty(const ModelProperty& property) const override;
};
