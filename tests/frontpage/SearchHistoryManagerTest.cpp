/*
 * Checks the stored search keywords, which are kept as one list per history type, newest first,
 * and written to an archive file. Each test works on the manager singleton and then drops it, so
 * that the next access has to read the file and shows what was really saved. The fixture drops it
 * around each test too, inside the set-up and tear-down of the database fixture.
 */
#include "tests/foundation/DatabaseTestSupport.h"

#include "Controller/Features.h"
#include "Controller/Search/SearchHistoryManager.h"
#include "shell/Config.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/KeyedArchive.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

class SearchHistoryManagerTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        SearchHistoryManager::resetForTesting();
    }
    void TearDown() override
    {
        SearchHistoryManager::resetForTesting();
        DatabaseTest::TearDown();
    }

    // What a fresh run of the app reads back from the file.
    static SearchHistoryManager& reopened()
    {
        // Drops the instance in memory, so callers go on with the reference returned here and not
        // with one taken earlier.
        SearchHistoryManager::resetForTesting();
        return SearchHistoryManager::historyManager();
    }
};

TEST_F(SearchHistoryManagerTest, KeepsFiveNewestDistinctKeywordsPerTypeAcrossRuns)
{
    auto& history = SearchHistoryManager::historyManager();
    for (const char* word : { "a", "b", "c", "d", "e", "f" })
        history.addSearchHistoryWithKeyword_withHistoryType(word, 0);
    // Six words were added and five are kept, so "a", the oldest, is gone.
    EXPECT_EQ(history.historyArrayWithHistoryType(0), (Strings { "f", "e", "d", "c", "b" }));

    // An old keyword moves to the top without a second copy.
    history.addSearchHistoryWithKeyword_withHistoryType("c", 0);
    // Repeating the word already on top changes nothing. The empty keyword and the type 4 added
    // below are ignored without an error.
    history.addSearchHistoryWithKeyword_withHistoryType("c", 0);
    history.addSearchHistoryWithKeyword_withHistoryType("礼包", 1);
    history.addSearchHistoryWithKeyword_withHistoryType("", 0);
    history.addSearchHistoryWithKeyword_withHistoryType("x", 4);

    auto& again = reopened();
    // From f e d c b, "c" moves to the front and the others keep their order.
    EXPECT_EQ(again.historyArrayWithHistoryType(0), (Strings { "c", "f", "e", "d", "b" }));
    EXPECT_EQ(again.historyArrayWithHistoryType(1), (Strings { "礼包" }));
    EXPECT_TRUE(again.historyArrayWithHistoryType(2).empty());
    EXPECT_TRUE(again.historyArrayWithHistoryType(-1).empty());
    // Five words of type 0 and one of type 1; a stored empty keyword or a list for type 4 would
    // raise the sum.
    EXPECT_EQ(again.historyCount(), 6u);
    EXPECT_EQ(again.historyKeywordAtIndex_withHistoryType(1, 0), "f");
    // Index 5 is one past the last entry and gives no value.
    EXPECT_EQ(again.historyKeywordAtIndex_withHistoryType(5, 0), std::nullopt);
}

TEST_F(SearchHistoryManagerTest, ClearingEmptiesEveryListAndTheFile)
{
    auto& history = SearchHistoryManager::historyManager();
    history.addSearchHistoryWithKeyword_withHistoryType("a", 0);
    history.addSearchHistoryWithKeyword_withHistoryType("b", 3);
    history.clearHistory();
    EXPECT_EQ(history.historyCount(), 0u);
    EXPECT_EQ(reopened().historyCount(), 0u);
    // Adding after a clear has to work in the same run and reach the file again.
    SearchHistoryManager::historyManager().addSearchHistoryWithKeyword_withHistoryType("c", 0);
    EXPECT_EQ(reopened().historyArrayWithHistoryType(0), (Strings { "c" }));
}

TEST_F(SearchHistoryManagerTest, ClearingTheCacheFromTheSettingsForgetsTheHistory)
{
    // Connects the settings' cache clearing with the history; the last line of the test takes the
    // clearer out again, so it does not outlive the test.
    registerFeatures();
    SearchHistoryManager::historyManager().addSearchHistoryWithKeyword_withHistoryType("a", 0);
    Config::clearCache();
    EXPECT_EQ(SearchHistoryManager::historyManager().historyCount(), 0u);
    EXPECT_EQ(reopened().historyCount(), 0u);
    Config::setSearchHistoryClearer({});
}

TEST_F(SearchHistoryManagerTest, ReadsOlderFilesAndIgnoresDamagedOnes)
{
    std::string path = SearchHistoryManager::archiveHistoryPath();
    // Older files held only the search screens' list.
    ASSERT_TRUE(KeyedArchive::writeValue(path, SearchHistoryManager::kArchiveKey, Value::array({ "old", "older" })));
    // A bare array of strings under the key is taken as the list of type 0, in its stored order.
    EXPECT_EQ(reopened().historyArrayWithHistoryType(0), (Strings { "old", "older" }));

    ASSERT_TRUE(FileSystem::writeFileAtomically(path, std::string_view("not an archive")));
    EXPECT_EQ(reopened().historyCount(), 0u);
    // This time the archive itself is readable but holds a string where lists are expected; it
    // must count as no history.
    ASSERT_TRUE(KeyedArchive::writeValue(path, SearchHistoryManager::kArchiveKey, Value("a string")));
    EXPECT_EQ(reopened().historyCount(), 0u);
}

} // namespace
