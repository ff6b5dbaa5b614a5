/*
 * Keeps a dictionary in memory between its first use and the next save, with an archive file
 * behind it. Reads and writes both pass through readableDictionary(), which loads the file when
 * memory is empty; the two application notifications lead to saveDictionary(), which empties
 * memory again.
 */
#include "foundation/NSCacheMutableDicionary.h"

#include "foundation/ApplicationNotifications.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/Sandbox.h"

NSCacheMutableDicionary::NSCacheMutableDicionary()
{
    auto& center = NSNotificationCenter::defaultCenter();
    auto save = [this](const NSNotification&) { saveDictionary(); };
    m_memoryWarningObserver = center.addObserver(kApplicationMemoryWarningNotification, nullptr, save);
    m_terminationObserver = center.addObserver(kApplicationWillTerminateNotification, nullptr, save);
}

std::shared_ptr<NSCacheMutableDicionary> NSCacheMutableDicionary::shareCache()
{
    static auto* cache = new std::shared_ptr<NSCacheMutableDicionary>(std::make_shared<NSCacheMutableDicionary>());
    return *cache;
}

std::string NSCacheMutableDicionary::cachePath() const
{
    return Sandbox::cachesDirectory() + "/cache.cache";
}

Dictionary NSCacheMutableDicionary::loadDictionary() const
{
    // The path comes from the virtual cachePath(), so a subclass that overrides it reads and saves
    // its own file.
    return KeyedArchive::readFile(cachePath()).value_or(Dictionary());
}

void NSCacheMutableDicionary::saveDictionary()
{
    // With nothing in memory there is nothing newer than the file, so it is left alone.
    if (!m_dictionary)
        return;
    // Entries that could not be written stay in memory for the next save.
    if (KeyedArchive::writeFile(cachePath(), *m_dictionary))
        m_dictionary.reset();
}

Dictionary& NSCacheMutableDicionary::readableDictionary()
{
    if (!m_dictionary)
        m_dictionary = loadDictionary();
    // The reference, and those objectForKey() takes from it, end with the next successful save,
    // which destroys the dictionary; copy what must outlast it.
    return *m_dictionary;
}
