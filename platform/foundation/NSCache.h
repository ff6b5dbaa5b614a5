#pragma once

#include <cstddef>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// A memory store of objects by key that evicts on its own: beyond its count
// limit or its total cost limit (0: no limit) the least recently used
// objects go first, the one just stored too when its cost alone is above the
// limit. Objects are shared pointers (or anything cheap to copy); a missing
// one reads as a default-constructed Object. Safe from any thread; objects
// are released outside the lock.
template<typename Key, typename Object>
class NSCache {
public:
    void setName(std::string name)
    {
        std::lock_guard lock(m_mutex);
        m_name = std::move(name);
    }
    std::string name() const
    {
        std::lock_guard lock(m_mutex);
        return m_name;
    }

    void setCountLimit(size_t limit)
    {
        std::vector<Object> released;
        std::lock_guard lock(m_mutex);
        m_countLimit = limit;
        evictLocked(released);
    }
    void setTotalCostLimit(size_t limit)
    {
        std::vector<Object> released;
        std::lock_guard lock(m_mutex);
        m_totalCostLimit = limit;
        evictLocked(released);
    }

    Object objectForKey(const Key& key)
    {
        std::lock_guard lock(m_mutex);
        auto found = m_index.find(key);
        if (found == m_index.end())
            return Object {};
        m_entries.splice(m_entries.begin(), m_entries, found->second);
        return found->second->object;
    }

    void setObject_forKey_cost(Object object, const Key& key, size_t cost)
    {
        std::vector<Object> released;
        std::lock_guard lock(m_mutex);
        removeLocked(key, released);
        m_entries.push_front(Entry { key, std::move(object), cost });
        m_index.emplace(key, m_entries.begin());
        m_totalCost += cost;
        evictLocked(released);
    }

    void removeObjectForKey(const Key& key)
    {
        std::vector<Object> released;
        std::lock_guard lock(m_mutex);
        removeLocked(key, released);
    }

    void removeAllObjects()
    {
        std::list<Entry> released;
        std::lock_guard lock(m_mutex);
        released.swap(m_entries);
        m_index.clear();
        m_totalCost = 0;
    }

    size_t count() const
    {
        std::lock_guard lock(m_mutex);
        return m_entries.size();
    }
    size_t totalCost() const
    {
        std::lock_guard lock(m_mutex);
        return m_totalCost;
    }

private:
    struct Entry {
        Key key;
        Object object;
        size_t cost;
    };
    using Entries = std::list<Entry>;

    // `released` outlives the caller's lock, so objects die unlocked.
    void removeLocked(const Key& key, std::vector<Object>& released)
    {
        auto found = m_index.find(key);
        if (found == m_index.end())
            return;
        eraseLocked(found->second, released);
    }

    void eraseLocked(typename Entries::iterator entry, std::vector<Object>& released)
    {
        m_totalCost -= entry->cost;
        released.push_back(std::move(entry->object));
        m_index.erase(entry->key);
        m_entries.erase(entry);
    }

    bool overLimitLocked() const
    {
        return (m_countLimit > 0 && m_entries.size() > m_countLimit) || (m_totalCostLimit > 0 && m_totalCost > m_totalCostLimit);
    }

    void evictLocked(std::vector<Object>& released)
    {
        while (!m_entries.empty() && overLimitLocked())
            eraseLocked(std::prev(m_entries.end()), released);
    }

    mutable std::mutex m_mutex;
    std::string m_name;
    size_t m_countLimit = 0;
    size_t m_totalCostLimit = 0;
    size_t m_totalCost = 0;
    Entries m_entries;
    std::unordered_map<Key, typename Entries::iterator> m_index;
};
