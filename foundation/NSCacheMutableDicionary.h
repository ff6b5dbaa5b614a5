#pragma once

#include "platform/foundation/NotificationObserver.h"
#include "platform/foundation/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// A dictionary kept in one file ("cache.cache" in Caches unless a subclass
// names another): read on first use, written (atomically) and dropped from
// memory on memory warnings and at termination, read again on the next use.
// Nothing is ever evicted. Main thread only.
class NSCacheMutableDicionary {
public:
    NSCacheMutableDicionary();
    virtual ~NSCacheMutableDicionary() = default;

    static std::shared_ptr<NSCacheMutableDicionary> shareCache();

    virtual std::string cachePath() const;

    // An empty dictionary when the file is missing or unreadable.
    Dictionary loadDictionary() const;
    void saveDictionary();
    Dictionary& readableDictionary();

    void setObject_forKey(Value object, std::string_view key) { readableDictionary().set(std::string(key), std::move(object)); }
    const Value& objectForKey(std::string_view key) { return readableDictionary()[key]; }

private:
    std::optional<Dictionary> m_dictionary;
    NotificationObserver m_memoryWarningObserver;
    NotificationObserver m_terminationObserver;
};
