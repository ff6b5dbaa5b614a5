/*
 * Keeps a queue of records in an archive file. append and removeSent change m_changed, a copy
 * loaded from the file at the first change, and schedule m_writer, whose callback write() saves
 * the copy and drops it. records() prefers the copy, so readers also see changes not yet on disk.
 * m_lock guards both the copy and the file.
 */
#include "shell/Analytics/ZRALogFile.h"

#include "platform/foundation/FileSystem.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/KeyedArchive.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kRecordsKey = "records";

// Searches nested arrays and dictionaries too: { "a": [1, null] } counts as containing null.
bool containsNull(const Value& value)
{
    if (value.isNull())
        return true;
    if (value.isArray())
        return std::any_of(value.asArray().begin(), value.asArray().end(), containsNull);
    if (value.isDictionary())
        return std::any_of(value.asDictionary().begin(), value.asDictionary().end(), [](const auto& entry) { return containsNull(entry.second); });
    return false;
}

// JSON refuses bytes and text that is not UTF-8; a property list refuses
// null. A record either of them refuses would block every later upload.
bool isStorable(const Dictionary& record)
{
    Value value(record);
    return !record.empty() && !containsNull(value) && JSON::write(value).has_value();
}

bool writeFile(const std::string& path, const Array& records)
{
    return KeyedArchive::writeFile(path, Dictionary { { kRecordsKey, Value(records) } });
}

} // namespace

ZRALogFile::ZRALogFile(std::string path)
    : m_path(std::move(path))
{
}

void ZRALogFile::createIfMissing()
{
    std::lock_guard lock(m_lock);
    if (!FileSystem::exists(m_path))
        writeFile(m_path, {});
}

Array ZRALogFile::records()
{
    std::lock_guard lock(m_lock);
    return m_changed ? *m_changed : readFileLocked();
}

bool ZRALogFile::append(const Dictionary& record)
{
    if (!isStorable(record))
        return false;
    std::lock_guard lock(m_lock);
    changedRecordsLocked().emplace_back(record);
    m_writer.schedule();
    return true;
}

bool ZRALogFile::removeSent(const Array& sent)
{
    {
        // The inner block releases the lock before flush(): write() takes the same non-recursive
        // mutex and would deadlock if it were still held here.
        std::lock_guard lock(m_lock);
        Array& records = changedRecordsLocked();
        for (const auto& record : sent) {
            // One match goes for each sent record: [A, B, A] with A sent leaves [B, A]. A sent
            // record that is no longer stored is skipped.
            auto found = std::find(records.begin(), records.end(), record);
            if (found != records.end())
                records.erase(found);
        }
        m_writer.schedule();
    }
    return m_writer.flush();
}

Array& ZRALogFile::changedRecordsLocked()
{
    if (!m_changed)
        m_changed = readFileLocked();
    return *m_changed;
}

Array ZRALogFile::readFileLocked()
{
    auto attributes = FileSystem::attributes(m_path);
    // A missing or empty file is an empty log, not a damaged one, and is not renamed.
    if (!attributes || attributes->size == 0)
        return {};
    auto root = KeyedArchive::readFile(m_path);
    if (root && (*root)[kRecordsKey].isArray())
        return (*root)[kRecordsKey].asArray();
    // Kept for inspection; the next write starts a new log.
    std::rename(m_path.c_str(), (m_path + ".corrupt").c_str());
    return {};
}

bool ZRALogFile::write()
{
    std::lock_guard lock(m_lock);
    if (!m_changed)
        return true;
    // On failure the copy stays, so no change is lost and a later write can try again.
    if (!writeFile(m_path, *m_changed))
        return false;
    m_changed.reset();
    return true;
}
