#pragma once

#include "foundation/Model/ModelProperty.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class ModelBase;

// The description of a model class that C++ does not keep by itself: its
// name, its superclass, the properties it declares, how to make one. Each
// model class answers its own from a static classInfo(), defined once:
//
//     const ModelClass& AppProperty::classInfo()
//     {
//         static const ModelClass& info = ModelClass::define<AppProperty, ModelBase>("AppProperty", {
//             ModelProperty::make("propertyID", &AppProperty::propertyID),
//             ModelProperty::make("key", &AppProperty::key),
//         });
//         return info;
//     }
//
// Defined classes are registered by name, which is how archives find the
// class of a stored model. Immutable once defined, so any thread may read it.
class ModelClass {
public:
    template<typename T, typename Super>
    static const ModelClass& define(std::string name, std::vector<ModelProperty> properties)
    {
        static_assert(std::is_base_of_v<Super, T>, "a model class derives from its superclass");
        return registerClass(std::make_unique<ModelClass>(std::move(name), &Super::classInfo(), std::move(properties),
            [] { return std::static_pointer_cast<ModelBase>(std::make_shared<T>()); }));
    }

    // The root class (ModelBase itself) has no superclass.
    ModelClass(std::string name, const ModelClass* superclass, std::vector<ModelProperty> properties,
        std::function<std::shared_ptr<ModelBase>()> factory);

    // A class defined (and so registered) under that name, else nullptr.
    static const ModelClass* named(std::string_view name);

    const std::string& name() const { return m_name; }
    const ModelClass* superclass() const { return m_superclass; }
    // The properties this class declares itself, in declaration order.
    const std::vector<ModelProperty>& ownProperties() const { return m_ownProperties; }
    // Every property of the class chain, the root's first.
    const std::vector<const ModelProperty*>& allProperties() const { return m_allProperties; }
    // A property declared by this class or one it derives from.
    const ModelProperty* propertyNamed(std::string_view name) const;

    // Whether this is `other` or derives from it.
    bool isKindOfClass(const ModelClass& other) const;
    bool isListClass() const;

    std::shared_ptr<ModelBase> create() const { return m_factory(); }

private:
    friend class ModelBase;

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };

    static const ModelClass& registerClass(std::unique_ptr<ModelClass> modelClass);

    std::string m_name;
    const ModelClass* m_superclass;
    std::vector<ModelProperty> m_ownProperties;
    std::vector<const ModelProperty*> m_allProperties;
    std::unordered_map<std::string, const ModelProperty*, NameHash, std::equal_to<>> m_propertiesByName;
    std::function<std::shared_ptr<ModelBase>()> m_factory;
};
