/*
 * Answers reads from two dictionaries, stored values before registered ones, and sends every later
 * change through store(), which updates memory and schedules the writer. The writer calls back
 * into write(), which takes the same lock and saves the whole stored dictionary. The typed getters
 * convert what objectForKey() returns, after its lock is released. The shared instance is guarded
 * by a global lock of its own, separate from the lock inside each instance.
 */
#include "platform/foundation/NSUserDefaults.h"

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Sandbox.h"

#include <cstdio>
#include <filesystem>

namespace {

// Settings may hold account data, so only the user reads the file.
constexpr unsigned kFileMode = 0600;

std::mutex g_sharedLock;
std::shared_ptr<NSUserDefaults> g_shared;

} // namespace

std::shared_ptr<NSUserDefaults> NSUserDefaults::standardUserDefaults()
{
    std::lock_guard lock(g_sharedLock);
    if (!g_shared)
        g_shared = std::make_shared<NSUserDefaults>(standardFilePath());
    return g_shared;
}

void NSUserDefaults::resetStandardUserDefaults()
{
    std::shared_ptr<NSUserDefaults> previous;
    {
        std::lock_guard lock(g_sharedLock);
        // The move leaves g_shared null, which makes the next standardUserDefaults() build a new
        // instance. The write comes after the unlock, so callers asking for the shared instance do
        // not wait for the disk.
        previous = std::move(g_shared);
    }
    if (previous)
        previous->synchronize();
}

std::string NSUserDefaults::standardFilePath()
{
    return Sandbox::preferencesDirectory() + "/UserDefaults.archive";
}

NSUserDefaults::NSUserDefaults(std::string path)
    : m_path(std::move(path))
{
    // Runs only here, before another thread can hold the object, so load() takes no lock.
    load();
}

void NSUserDefaults::load()
{
    if (auto stored = KeyedArchive::readFile(m_path)) {
        m_values = std::move(*stored);
        return;
    }
    // Keep an unreadable file for inspection instead of overwriting it with
    // the next setting.
    std::error_code error;
    // With the error_code overload a failed check does not throw. A file that is simply absent is
    // not renamed, and the stored values stay empty.
    if (std::filesystem::exists(m_path, error))
        std::rename(m_path.c_str(), (m_path + ".corrupt").c_str());
}

void NSUserDefaults::registerDefaults(const Dictionary& defaults)
{
    std::lock_guard lock(m_lock);
    for (const auto& [key, value] : defaults)
        m_registered.set(key, value);
}

Value NSUserDefaults::objectForKey(std::string_view key) const
{
    std::lock_guard lock(m_lock);
    // Presence decides, not the value: a stored false or 0 still hides a registered true or 5.
    if (const Value* value = m_values.find(key))
        return *value;
    return m_registered[key];
}

bool NSUserDefaults::boolForKey(std::string_view key) const
{
    return objectForKey(key).boolValue();
}

long NSUserDefaults::integerForKey(std::string_view key) const
{
    return objectForKey(key).longValue();
}

double NSUserDefaults::doubleForKey(std::string_view key) const
{
    return objectForKey(key).doubleValue();
}

std::optional<std::string> NSUserDefaults::stringForKey(std::string_view key) const
{
    Value value = objectForKey(key);
    if (value.isString())
        return std::move(*value.stringPtr());
    if (value.isNumber())
        return value.stringValue();
    return std::nullopt;
}

std::optional<Bytes> NSUserDefaults::dataForKey(std::string_view key) const
{
    Value value = objectForKey(key);
    if (!value.isBytes())
        return std::nullopt;
    return value.asBytes();
}

std::optional<Array> NSUserDefaults::arrayForKey(std::string_view key) const
{
    Value value = objectForKey(key);
    if (!value.isArray())
        return std::nullopt;
    return std::move(*value.arrayPtr());
}

std::optional<Dictionary> NSUserDefaults::dictionaryForKey(std::string_view key) const
{
    Value value = objectForKey(key);
    if (!value.isDictionary())
        return std::nullopt;
    return std::move(*value.dictionaryPtr());
}

Dictionary NSUserDefaults::dictionaryRepresentation() const
{
    std::lock_guard lock(m_lock);
    // Both dictionaries are read under one lock, so the result shows a single moment even while
    // other threads store.
    Dictionary merged = m_registered;
    for (const auto& [key, value] : m_values)
        merged.set(key, value);
    return merged;
}

void NSUserDefaults::setObject_forKey(Value value, std::string_view key)
{
    store(key, std::move(value));
}

void NSUserDefaults::setBool_forKey(bool value, std::string_view key)
{
    store(key, Value(value));
}

void NSUserDefaults::setInteger_forKey(long value, std::string_view key)
{
    store(key, Value(value));
}

void NSUserDefaults::setDouble_forKey(double value, std::string_view key)
{
    store(key, Value(value));
}

void NSUserDefaults::removeObjectForKey(std::string_view key)
{
    // Null tells store() to drop the key; a registered default for it, if there is one, then shows
    // again.
    store(key, Value());
}

bool NSUserDefaults::synchronize()
{
    // Must not be called with m_lock held: the write callback locks the same mutex, which is not
    // recursive.
    return m_writer.flush();
}

void NSUserDefaults::store(std::string_view key, Value value)
{
    std::lock_guard lock(m_lock);
    // Programs set the same values at every start; the file holds them
    // already unless a write failed.
    const Value* stored = m_values.find(key);
    // For null, unchanged means that the key holds nothing. Otherwise the kinds must match as
    // well, so a value that compares equal but is of another kind is still stored.
    bool unchanged = value.isNull() ? !stored : stored && stored->kind() == value.kind() && *stored == value;
    if (unchanged && !m_writer.isPending())
        return;
    // Null is never kept as an entry, because find() in objectForKey() would then hit it and hide
    // the registered default.
    if (value.isNull())
        m_values.remove(key);
    else
        m_values.set(std::string(key), std::move(value));
    // m_lock is still held here, so the write has to happen later: write() run from inside this
    // call would block on the same mutex.
    m_writer.schedule();
}

// Writes under the lock, so the file always ends with the latest values.
bool NSUserDefaults::write()
{
    std::lock_guard lock(m_lock);
    return KeyedArchive::writeFile(m_path, m_values, kFileMode);
}
