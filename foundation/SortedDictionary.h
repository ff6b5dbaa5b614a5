#pragma once

#include "platform/foundation/Value.h"

#include <string>
#include <string_view>
#include <vector>

// A dictionary that lists its non-empty text keys in the order they were
// first set.
class SortedDictionary {
public:
    static SortedDictionary dictionary() { return {}; }

    void setObject_forKey(Value object, std::string_view key);
    void setValue_forKey(Value value, std::string_view key);
    const Value& objectForKey(std::string_view key) const { return m_entries[key]; }
    bool isKeyExist(std::string_view key) const;

    const std::vector<std::string>& allKeys() const { return m_keyArray; }
    Array allValues() const;
    size_t count() const { return m_entries.size(); }

private:
    Dictionary m_entries;
    std::vector<std::string> m_keyArray;
};
