#pragma once

#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

// Values kept beside objects that have no room for them, one per object.
// An entry lives as long as its owner: once the owner is gone its value is
// no longer found and is dropped at the next change of the table. Owners
// are known by the address of their whole object, so any of their bases
// finds the same entry. Main thread.
template<typename Value>
class ObjectSideTable {
public:
    template<typename Owner>
    static const void* identity(const Owner& owner)
    {
        if constexpr (std::is_polymorphic_v<Owner>)
            return dynamic_cast<const void*>(&owner);
        else
            return &owner;
    }

    // The value kept for `owner`, or nullptr.
    template<typename Owner>
    Value* find(const Owner& owner)
    {
        auto entry = m_entries.find(identity(owner));
        if (entry == m_entries.end() || entry->second.owner.expired())
            return nullptr;
        return &entry->second.value;
    }

    // The value kept for `owner`, made empty when it has none.
    template<typename Owner>
    Value& at(const std::shared_ptr<Owner>& owner)
    {
        dropEntriesOfGoneOwners();
        Entry& entry = m_entries[identity(*owner)];
        if (entry.owner.expired())
            entry = Entry { owner, Value {} };
        return entry.value;
    }

    template<typename Owner>
    void erase(const Owner& owner)
    {
        auto entry = m_entries.find(identity(owner));
        if (entry == m_entries.end())
            return;
        Value dropped = std::move(entry->second.value);
        m_entries.erase(entry);
    }

private:
    struct Entry {
        std::weak_ptr<const void> owner;
        Value value;
    };

    // The values go after the table is consistent again, since letting one
    // go may run code that uses the table.
    void dropEntriesOfGoneOwners()
    {
        std::vector<Value> dropped;
        for (auto entry = m_entries.begin(); entry != m_entries.end();) {
            if (!entry->second.owner.expired()) {
                ++entry;
                continue;
            }
            dropped.push_back(std::move(entry->second.value));
            entry = m_entries.erase(entry);
        }
    }

    std::unordered_map<const void*, Entry> m_entries;
};
