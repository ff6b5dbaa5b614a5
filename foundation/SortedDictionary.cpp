/*
 * Pairs a dictionary, which holds the values, with a key list, which holds their order.
 */
#include "foundation/SortedDictionary.h"

#include <algorithm>

void SortedDictionary::setObject_forKey(Value object, std::string_view key)
{
    // Setting a listed key again keeps its place: b, a, b lists b, a. An empty key is stored but
    // not listed.
    if (!key.empty() && !isKeyExist(key))
        m_keyArray.emplace_back(key);
    m_entries.set(std::string(key), std::move(object));
}

void SortedDictionary::setValue_forKey(Value value, std::string_view key)
{
    setObject_forKey(std::move(value), key);
}

bool SortedDictionary::isKeyExist(std::string_view key) const
{
    return std::find(m_keyArray.begin(), m_keyArray.end(), key) != m_keyArray.end();
}

Array SortedDictionary::allValues() const
{
    Array values;
    values.reserve(m_keyArray.size());
    for (const auto& key : m_keyArray)
        values.push_back(m_entries[key]);
    return values;
}
