#pragma once

#include "platform/foundation/TurnWriter.h"
#include "platform/foundation/Value.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

// The user defaults: a dictionary of settings kept in one keyed-archive file
// under Library/Preferences. A change is written atomically on the main
// thread's next turn of the run loop, the changes of one turn together in
// one write (TurnWriter); a process killed within that turn loses them.
// synchronize(), dropping the shared instance and the process's end write
// what is pending at once.
// Setting the value a key already holds writes nothing. Registered defaults
// answer for keys that hold nothing and are never written. A file that
// cannot be read is set aside (renamed with the suffix ".corrupt") and the
// defaults start empty. Safe to use from any thread.
class NSUserDefaults {
public:
    static std::shared_ptr<NSUserDefaults> standardUserDefaults();
    // Drops the shared instance, its pending changes written; the next
    // standardUserDefaults() reads the file again (a restart, in tests).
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

    // Writes the stored values now if the file does not hold them yet (a
    // change still pending, or a write that failed); true when it does.
    bool synchronize();

private:
    void load();
    void store(std::string_view key, Value value);
    bool write();

    const std::string m_path;
    mutable std::mutex m_lock;
    Dictionary m_values;
    Dictionary m_registered;
    TurnWriter m_writer { [this] { return write(); } };
};
