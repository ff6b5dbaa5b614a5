/*
 * Builds the runtime description of each model class and keeps it in one process-wide table. The
 * constructor starts from the superclass's property tables and adds its own, so a superclass must
 * be complete before its subclass is built. Registration hands ownership to the table, and lookups
 * by name share its mutex.
 */
#include "foundation/Model/ModelClass.h"

#include "foundation/Model/ModelList.h"

#include <map>
#include <mutex>

namespace {

struct Registry {
    std::mutex lock;
    std::vector<std::unique_ptr<ModelClass>> classes;
    std::map<std::string, const ModelClass*, std::less<>> byName;
};

Registry& registry()
{
    // Never deleted, so class references stay valid even while other statics are destroyed at
    // exit.
    static Registry* shared = new Registry;
    return *shared;
}

} // namespace

ModelClass::ModelClass(std::string name, const ModelClass* superclass, std::vector<ModelProperty> properties,
    std::function<std::shared_ptr<ModelBase>()> factory)
    : m_name(std::move(name))
    , m_superclass(superclass)
    , m_ownProperties(std::move(properties))
    , m_factory(std::move(factory))
{
    if (m_superclass) {
        m_allProperties = m_superclass->m_allProperties;
        m_propertiesByName = m_superclass->m_propertiesByName;
    }
    for (const auto& property : m_ownProperties) {
        m_allProperties.push_back(&property);
        // A redeclared name replaces the inherited one here, while m_allProperties keeps both. The
        // pointers lead into m_ownProperties, which must not change afterwards.
        m_propertiesByName[property.name()] = &property;
    }
}

const ModelClass& ModelClass::registerClass(std::unique_ptr<ModelClass> modelClass)
{
    auto& shared = registry();
    std::lock_guard lock(shared.lock);
    // Of two classes of one name, archives find the first.
    shared.byName.try_emplace(modelClass->name(), modelClass.get());
    // The name and address are read before this move empties modelClass.
    shared.classes.push_back(std::move(modelClass));
    return *shared.classes.back();
}

const ModelClass* ModelClass::named(std::string_view name)
{
    auto& shared = registry();
    std::lock_guard lock(shared.lock);
    auto found = shared.byName.find(name);
    return found == shared.byName.end() ? nullptr : found->second;
}

const ModelProperty* ModelClass::propertyNamed(std::string_view name) const
{
    auto found = m_propertiesByName.find(name);
    return found == m_propertiesByName.end() ? nullptr : found->second;
}

bool ModelClass::isKindOfClass(const ModelClass& other) const
{
    for (const ModelClass* current = this; current; current = current->m_superclass) {
        // Identity is the address, so two classes of one name stay distinct.
        if (current == &other)
            return true;
    }
    return false;
}

bool ModelClass::isListClass() const
{
    return isKindOfClass(ModelList::classInfo());
}
