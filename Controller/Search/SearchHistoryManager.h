#pragma once

#include "platform/foundation/Value.h"

#include <optional>
#include <string>
#include <vector>

// The searched keywords, one list per history type (0 the search screens,
// 1 gifts, 2 news, 3 videos), newest first, at most five, no two equal.
// Kept in a keyed archive in the request cache folder and written after
// every change. Main thread only.
class SearchHistoryManager {
public:
    static constexpr size_t kMaxKeywords = 5;
    static constexpr const char* kArchiveKey = "search_history_archive_key-sdjfal";
    static constexpr const char* kFileName = "search_history-fjdlajfdlsak";

    // The one manager, filled from the file on first use.
    static SearchHistoryManager& historyManager();
    // Forgets the manager so that the next use reads the file again (a test
    // sandbox changes the folder underneath it).
    static void resetForTesting();

    // An empty keyword and an unknown type change nothing.
    void addSearchHistoryWithKeyword_withHistoryType(const std::string& keyword, int historyType);
    std::vector<std::string> historyArrayWithHistoryType(int historyType) const;
    std::optional<std::string> historyKeywordAtIndex_withHistoryType(size_t index, int historyType) const;
    size_t historyCount() const;
    void clearHistory();

    static std::string archiveHistoryPath();

private:
    SearchHistoryManager();
    static std::optional<std::string> listName(int historyType);
    void unarchiveSearchHistory();
    void archiveSearchHistory() const;

    Dictionary m_searchHistoryDictionary;
};
