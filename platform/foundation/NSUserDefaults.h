#pragma once

#include "platform/foundation/Value.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

// The user defaults: a dictionary of settings kept in one keyed-archive file
// under Library/Preferences. Every change is written through at once,
// atomically; setting the value a key already holds writes nothing. Registered defaults answer for keys that hold nothing and are
// never written. A file that cannot be read is set aside (renamed with the
// suffix ".corrupt") and the defaults start empty. Safe to use from any
// thread.
class NSUserDefaults {
public:
    static std::shared_ptr<NSUserDefaults> standardUserDefaults();
    // Drops the shared instance; the next standardUserDefaults() reads the
    // file again (a restart, in tests).
    static void resetStandardUserDefaults();

    // Defaults kept in the file at path.
    explicit NSUserDefaults(std::string path);

    static std::string standardFilePath();

    // Adds to the registered values; later registrations of a key win.
    void registerDefaults(const Dictionary& defaults);

    // The stored value, else the registered one, else null.
    Value objectForKey(std::string_view key) const;
    // Numbers and number-like text as the platform reads them; false, 0 or
    // 0.0 when missing or of another kind.
    bool boolForKey(std::string_view key) const;
    long integerForKey(std::string_view key) const;
    double doubleForKey(std::string_view key) const;
    // Text as stored, a number as its description ("12", "0.5", "1" for
    // true); nothing for missing keys and other kinds.
    std::optional<std::string> stringForKey(std::string_view key) const;
    std::optional<Bytes> dataForKey(std::string_view key) const;
    std::optional<Array> arrayForKey(std::string_view key) const;
    std::optional<Dictionary> dictionaryForKey(std::string_view key) const;
    // Stored and registered values together, stored ones winning.
    Dictionary dictionaryRepresentation() const;

    // Storing null removes the key, as storing nothing does on the platform.
    void setObject_forKey(Value value, std::string_view key);
    void setBool_forKey(bool value, std::string_view key);
    void setInteger_forKey(long value, std::string_view key);
    void setDouble_forKey(double value, std::string_view key);
    void removeObjectForKey(std::string_view key);

    // Writes the stored values if a write-through failed; true when the
    // file holds them.
    bool synchronize();

private:
    void load();
    void store(std::string_view key, Value value);
    bool writeLocked();

    const std::string m_path;
    mutable std::mutex m_lock;
    Dictionary m_values;
    Dictionary m_registered;
    bool m_dirty = false;
};
