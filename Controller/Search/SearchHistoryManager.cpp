/*
 * Holds the searched keywords in memory as a dictionary of lists and mirrors it to a keyed
 * archive. The first historyManager() call creates the object and fills it from the file, and
 * later reads are answered from memory. Adding or clearing changes the dictionary first and then
 * writes all of it back. Lists leave the dictionary through stringsOf, which drops entries that
 * are not strings.
 */
#include "Controller/Search/SearchHistoryManager.h"

#include "foundation/Protocol/ProtocolHelper.h"
#include "platform/foundation/KeyedArchive.h"

#include <algorithm>
#include <memory>

namespace {

std::unique_ptr<SearchHistoryManager>& instance()
{
    static std::unique_ptr<SearchHistoryManager> manager;
    return manager;
}

std::vector<std::string> stringsOf(const Value& list)
{
    std::vector<std::string> strings;
    if (!list.isArray())
        return strings;
    for (const auto& item : list.asArray()) {
        if (item.isString())
            strings.push_back(item.asString());
    }
    return strings;
}

} // namespace

SearchHistoryManager::SearchHistoryManager() = default;

SearchHistoryManager& SearchHistoryManager::historyManager()
{
    auto& manager = instance();
    if (!manager) {
        manager.reset(new SearchHistoryManager());
        manager->unarchiveSearchHistory();
    }
    return *manager;
}

void SearchHistoryManager::resetForTesting()
{
    // This destroys the object, so a reference taken earlier from historyManager() must not be
    // used afterwards.
    instance().reset();
}

std::optional<std::string> SearchHistoryManager::listName(int historyType)
{
    // The position in this table is the history type, and the names are the keys in the saved
    // file. Reordering or renaming them would detach lists already stored.
    static const char* const names[] = { "history_column", "history_gift", "history_news", "history_video" };
    if (historyType < 0 || historyType >= static_cast<int>(std::size(names)))
        return std::nullopt;
    return names[historyType];
}

void SearchHistoryManager::addSearchHistoryWithKeyword_withHistoryType(const std::string& keyword, int historyType)
{
    auto name = listName(historyType);
    if (keyword.empty() || !name)
        return;
    auto list = stringsOf(m_searchHistoryDictionary[*name]);
    // Taking out an equal keyword first moves it to the front and frees its place. With a, b, c,
    // d, e stored, adding c gives c, a, b, d, e; adding f cuts the list to four and gives f, a, b,
    // c, d.
    list.erase(std::remove(list.begin(), list.end(), keyword), list.end());
    if (list.size() >= kMaxKeywords)
        list.resize(kMaxKeywords - 1);
    list.insert(list.begin(), keyword);
    Array stored(list.begin(), list.end());
    m_searchHistoryDictionary.set(*name, Value(std::move(stored)));
    archiveSearchHistory();
}

std::vector<std::string> SearchHistoryManager::historyArrayWithHistoryType(int historyType) const
{
    auto name = listName(historyType);
    return name ? stringsOf(m_searchHistoryDictionary[*name]) : std::vector<std::string> {};
}

std::optional<std::string> SearchHistoryManager::historyKeywordAtIndex_withHistoryType(size_t index, int historyType) const
{
    auto list = historyArrayWithHistoryType(historyType);
    if (index >= list.size())
        return std::nullopt;
    return list[index];
}

size_t SearchHistoryManager::historyCount() const
{
    size_t count = 0;
    for (const auto& entry : m_searchHistoryDictionary)
        count += stringsOf(entry.second).size();
    return count;
}

void SearchHistoryManager::clearHistory()
{
    m_searchHistoryDictionary.clear();
    archiveSearchHistory();
}

std::string SearchHistoryManager::archiveHistoryPath()
{
    return ProtocolHelper::protocolCacheDir() + "/" + kFileName;
}

void SearchHistoryManager::unarchiveSearchHistory()
{
    // If nothing can be read, or the value is neither an array nor a dictionary, the history stays
    // empty.
    auto stored = KeyedArchive::readValue(archiveHistoryPath(), kArchiveKey);
    if (!stored)
        return;
    // Older files kept only the search screens' list.
    if (stored->isArray())
        m_searchHistoryDictionary.set(*listName(0), *stored);
    else if (stored->isDictionary())
        m_searchHistoryDictionary = stored->asDictionary();
}

void SearchHistoryManager::archiveSearchHistory() const
{
    // A failed write leaves the file as it was (written atomically).
    KeyedArchive::writeValue(archiveHistoryPath(), kArchiveKey, Value(m_searchHistoryDictionary));
}
