/*
 * Checks the search requests and the word suggestions below the level of the screens. Routes added
 * with addRoute give the answers, a delegate collects each outcome, and requestsTo tells what was
 * really asked, so a test can prove that a request was or was not made. The suggestion tests share
 * one SQLite file in the caches directory with the lookup and the updater. The shared connection
 * has to be closed before that file is replaced, or lookups would go on with the old one.
 */
#include "tests/frontpage/FrontPageTestSupport.h"

#include "Model/Search/HotWord.h"
#include "Model/Search/SearchKeyword.h"
#include "Protocol/Search/DavevuWordUpdater.h"
#include "Protocol/Search/SearchHotKeyRequest.h"
#include "Protocol/Search/SearchRequest.h"
#include "foundation/Model/Sqlite/DBConnection.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/Sandbox.h"

#include <sqlite3.h>

#include <atomic>

namespace {

// An answer that carries no HotWordList gives an empty vector, just as an empty list does.
std::vector<std::string> requestWordsOf(const RequestResult& result)
{
    std::vector<std::string> words;
    if (auto list = result.modelAs<SearchHotKeyRequest::HotWordList>()) {
        for (const auto& word : list->words)
            words.push_back(word->word);
    }
    return words;
}

// Leaves a fresh suggestion file holding just these words. The ASSERT inside returns from this
// helper only, so the calling test runs on after a failed open.
void writeSuggestions(const std::vector<std::string>& words)
{
    DBConnection::closeSharedDatabase();
    std::string path = Sandbox::cachesDirectory() + "/hotWords-1.0.1.sqlite";
    // A file left in place would already have the words table, so CREATE TABLE would fail and its
    // old rows would mix with the new ones.
    FileSystem::remove(path);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE words (wordId INTEGER PRIMARY KEY, wordPy TEXT, wordText TEXT)", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    // wordPy is left out and stays NULL, so words written here can be matched by their text alone.
    sqlite3_prepare_v2(db, "INSERT INTO words (wordId, wordText) VALUES (?, ?)", -1, &insert, nullptr);
    // Stored in reverse so that the order of the answer is the lookup's.
    for (size_t i = words.size(); i-- > 0;) {
        // The id is the place in the list plus one: three words are inserted with the ids 3, 2 and
        // 1, and the first word keeps the lowest. SQLite counts the bound parameters from 1 too.
        sqlite3_bind_int(insert, 1, static_cast<int>(i + 1));
        sqlite3_bind_text(insert, 2, words[i].c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        // A statement that has been stepped must be reset before new values can be bound to it.
        sqlite3_reset(insert);
    }
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // one open.
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

} // namespace

using SearchRequestTest = FrontPageRequestTest;

// One request object serves all three fetches. The number given to waitForOutcomes is the running
// total, so it grows to 2 and 3, and results.back() is then the answer to the latest fetch.
TEST_F(SearchRequestTest, SearchAsksByCategoryWithItsParameters)
{
    addRoute(R"({"name": "search.game", "path": "/content/cms/v3/rest/search/game", "body": {"result": {"game": {"content": [{"id": 1}]}}}})");
    addRoute(R"({"name": "search.news", "path": "/content/cms/v3/rest/search/news", "body": {"result": "none"}})");
    addRoute(R"({"name": "search.more", "path": "/content/cms/v3/rest/search/video/77/morelike", "body": {"result": {"video": {}}}})");
    auto delegate = makeDelegate();
    auto request = std::make_shared<SearchRequest>();
    request->delegate = delegate;

    request->fetchSearchResultWithKeyword_pageIndex_searchType_withGamecode("剑 & 魂?", 2, "game", 0);
    ASSERT_TRUE(waitForOutcomes(*delegate));
    auto asked = requestsTo("/content/cms/v3/rest/search/game");
    ASSERT_EQ(asked.size(), 1u);
    // As a map the parameters compare whatever their order in the URL. Comparing the whole map
    // also proves that a game code of 0 adds no "gamecode", and that the "&" and "?" of the
    // keyword arrive as part of its value.
    std::map<std::string, std::string> query(asked[0].queryItems.begin(), asked[0].queryItems.end());
    EXPECT_EQ(query, (std::map<std::string, std::string> { { "keyword", "剑 & 魂?" }, { "page", "2" }, { "size", "20" }, { "plat", "2" } }));
    EXPECT_EQ(delegate->results.back().value["game"]["content"].size(), 1u);

    request->fetchSearchResultWithKeyword_pageIndex_searchType_withGamecode("攻略", 1, "news", 4501);
    ASSERT_TRUE(waitForOutcomes(*delegate, 2));
    auto news = requestsTo("/content/cms/v3/rest/search/news");
    ASSERT_EQ(news.size(), 1u);
    std::map<std::string, std::string> newsQuery(news[0].queryItems.begin(), news[0].queryItems.end());
    EXPECT_EQ(newsQuery.at("gamecode"), "4501");
    EXPECT_FALSE(newsQuery.contains("plat"));
    // A "result" that is no object gives an empty one.
    EXPECT_TRUE(delegate->results.back().value.isDictionary());
    EXPECT_TRUE(delegate->results.back().value.empty());

    // The id goes into the path, giving .../video/77/morelike, and nothing is left for the query.
    request->fetchVideoMoreWithID(77);
    ASSERT_TRUE(waitForOutcomes(*delegate, 3));
    EXPECT_EQ(delegate->events.back(), "success");
    EXPECT_TRUE(requestsTo("/content/cms/v3/rest/search/video/77/morelike").at(0).queryItems.empty());
}

TEST_F(SearchRequestTest, HotWordsAreKeptPerCategoryAndServedWithoutAskingAgain)
{
    addRoute(R"({"name": "hot.game", "path": "/content/cms/v3/rest/sp/hotWord/game", "body": {"result": {"content": [
        {"id": 1, "word": "剑影", "suggestWord": 0}, {"id": 2, "word": "星海", "suggestWord": 1, "isAd": 1}, {"id": 3, "word": "幻城"}]}}})");
    addRoute(R"({"name": "hot.video", "path": "/content/cms/v3/rest/sp/hotWord/video", "body": {"result": {"content": []}}})");
    auto delegate = makeDelegate();
    auto request = std::make_shared<SearchHotKeyRequest>();
    request->delegate = delegate;
    // With no list fetched yet, the head word is a fixed prompt.
    EXPECT_EQ(SearchHotKeyRequest::getHeadSearchHotword(), "搜索新游、视频、攻略");

    request->fetchSearchKeyWithIsFirstSearch_withCategory(true, "game");
    ASSERT_TRUE(waitForOutcomes(*delegate));
    EXPECT_EQ(requestWordsOf(delegate->results.back()), (std::vector<std::string> { "剑影", "星海", "幻城" }));
    // The head word is the entry with "suggestWord" 1, though it stands second in the list.
    EXPECT_EQ(SearchHotKeyRequest::getHeadSearchHotword(), "星海");

    // Not the first ask: the kept list answers before the call returns.
    request->fetchSearchKeyWithIsFirstSearch_withCategory(false, "game");
    // There is no wait here on purpose: the second outcome must already be counted when the call
    // returns, and the count of requests below stays at 1.
    ASSERT_EQ(delegate->outcomes(), 2u);
    EXPECT_EQ(requestWordsOf(delegate->results.back()), (std::vector<std::string> { "剑影", "星海", "幻城" }));
    EXPECT_EQ(requestsTo("/content/cms/v3/rest/sp/hotWord/game").size(), 1u);

    // An empty list is handed on but not kept: the next ask goes out again.
    request->fetchSearchKeyWithIsFirstSearch_withCategory(false, "video");
    ASSERT_TRUE(waitForOutcomes(*delegate, 3));
    EXPECT_TRUE(requestWordsOf(delegate->results.back()).empty());
    request->fetchSearchKeyWithIsFirstSearch_withCategory(false, "video");
    ASSERT_TRUE(waitForOutcomes(*delegate, 4));
    EXPECT_EQ(requestsTo("/content/cms/v3/rest/sp/hotWord/video").size(), 2u);
}

TEST_F(SearchRequestTest, SuggestionsMatchAnywhereInAnyCaseAndTakeQuotesAsText)
{
    // Before the test writes its own file there are already words to find, and both contain the
    // keyword, one at its start and one at its end.
    EXPECT_EQ(SearchKeyword::searchKeywordArrayWithKeyword("攻略"), (std::vector<std::string> { "攻略", "新手攻略" }));
    writeSuggestions({ "Zorb's Guide", "ZORB 2", "War of zorb", "50%off", "Other" });
    struct Case {
        const char* keyword;
        std::vector<std::string> words;
    };
    // "zorb" finds three words at different places and in different case, listed in the order of
    // their ids. The keyword with the quote and DROP TABLE must be searched for as plain text and
    // so finds nothing.
    const Case cases[] = {
        { "zorb", { "Zorb's Guide", "ZORB 2", "War of zorb" } },
        { "b's", { "Zorb's Guide" } },
        { "'); DROP TABLE words; --", {} },
        { "0%o", { "50%off" } },
        { "none", {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SearchKeyword::searchKeywordArrayWithKeyword(c.keyword), c.words) << c.keyword;
    // Finding "Other" after all the cases shows that the table and its rows survived the DROP
    // TABLE keyword.
    EXPECT_EQ(SearchKeyword::searchKeywordArrayWithKeyword("Other").size(), 1u);
}

TEST_F(SearchRequestTest, SuggestionDatabaseIsFetchedAtMostOnceADay)
{
    writeSuggestions({ "old" });
    DBConnection::closeSharedDatabase();
    DavevuWordUpdater updater;
    // Runs one download to its end and tells whether the file was replaced. The outcome is -1
    // until the callback reports, then 0 or 1, so waiting for a value of at least 0 accepts either
    // answer.
    auto runDownload = [&] {
        std::atomic<int> outcome { -1 };
        updater.downloadSqlite([&](bool replaced) { outcome = replaced ? 1 : 0; });
        EXPECT_TRUE(runUntil([&] { return outcome >= 0; }));
        return outcome == 1;
    };
    // The first download replaces the file that holds "old", and the lookup then finds the fetched
    // words without the test closing the connection itself.
    EXPECT_TRUE(runDownload());
    EXPECT_EQ(requestsTo("/web/upload_app/configurationfiles/hotWords-1.0.1.sqlite").size(), 1u);
    EXPECT_EQ(SearchKeyword::searchKeywordArrayWithKeyword("攻略"), (std::vector<std::string> { "攻略", "新手攻略" }));
    EXPECT_GT(NSUserDefaults::standardUserDefaults()->doubleForKey(DavevuWordUpdater::kLastUpdateKey), 0);

    // The second call comes within the day: it reports false, and the count of requests stays at 1
    // because the server is not asked.
    EXPECT_FALSE(runDownload());
    EXPECT_EQ(requestsTo("/web/upload_app/configurationfiles/hotWords-1.0.1.sqlite").size(), 1u);

    // A day later, with the server failing, the kept file and date stay.
    double last = NSUserDefaults::standardUserDefaults()->doubleForKey(DavevuWordUpdater::kLastUpdateKey);
    // A day has 86400 seconds, so moving the date back by 86401 puts it just past the limit and
    // makes the next download due.
    NSUserDefaults::standardUserDefaults()->setDouble_forKey(last - 86401, DavevuWordUpdater::kLastUpdateKey);
    addRoute(R"({"name": "download.down", "path": "/web/upload_app/configurationfiles/hotWords-1.0.1.sqlite", "status": 500, "body": "x"})");
    EXPECT_FALSE(runDownload());
    // The date is still the one set back above, so a failed download does not count as the day's
    // fetch.
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->doubleForKey(DavevuWordUpdater::kLastUpdateKey), last - 86401);
    EXPECT_EQ(SearchKeyword::searchKeywordArrayWithKeyword("攻略").size(), 2u);
}
