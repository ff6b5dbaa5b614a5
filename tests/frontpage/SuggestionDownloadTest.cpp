/*
 * Checks that a downloaded word database takes the place of the one in the caches directory only
 * when it is usable, and that an empty search keyword leads to no request. The download test
 * builds real SQLite files, serves one as the response body, runs the updater and then queries the
 * words through SearchKeyword. Updater and search meet in the file at databasePath(), the shared
 * database connection and the stored update time, so the loop resets these before a case. Closing
 * the connection before the file is touched is part of the required order.
 */
#include "tests/frontpage/FrontPageTestSupport.h"

#include "Model/Search/SearchKeyword.h"
#include "Protocol/Search/DavevuWordUpdater.h"
#include "Protocol/Search/SearchRequest.h"
#include "foundation/Model/Sqlite/DBConnection.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/Sandbox.h"

#include <sqlite3.h>

#include <atomic>

namespace {

constexpr const char* kDownloadPath = "/web/upload_app/configurationfiles/hotWords-1.0.1.sqlite";

// The test plants the old words here, the updater replaces this file, and the search reads it
// afterwards.
std::string databasePath()
{
    return Sandbox::cachesDirectory() + "/hotWords-1.0.1.sqlite";
}

// A database file at `path` with `table` holding `word` and enough further
// rows to span several pages.
void writeDatabase(const std::string& path, const std::string& table, const std::string& word)
{
    // Start from no file. The scratch path is written twice, first with "words" and then with
    // "other"; a leftover would give the second file both tables and spoil the case without words.
    FileSystem::remove(path);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    std::string create = "CREATE TABLE " + table + " (wordId INTEGER PRIMARY KEY, wordText TEXT)";
    ASSERT_EQ(sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    // One transaction for the 2000 inserts; otherwise SQLite would commit after each row, which is
    // far slower.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    std::string statement = "INSERT INTO " + table + " (wordId, wordText) VALUES (?, ?)";
    sqlite3_prepare_v2(db, statement.c_str(), -1, &insert, nullptr);
    for (int i = 0; i < 2000; ++i) {
        // Only row 1 holds the word. The fillers are numbered 1 to 1999 and do not contain it, so
        // a search for the word can match one row at most.
        std::string text = i == 0 ? word : "填充词条" + std::to_string(i);
        sqlite3_bind_int(insert, 1, i + 1);
        // SQLITE_TRANSIENT makes SQLite copy the text. A reset keeps the bindings, while `text`
        // dies at the end of the pass.
        sqlite3_bind_text(insert, 2, text.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    // The statement has to go before the close, because sqlite3_close refuses a connection that
    // still has statements.
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

} // namespace

class SuggestionDownloadTest : public FrontPageRequestTest {
protected:
    // Serves `body` as the day's database file with `status`.
    void serve(const std::string& body, int status)
    {
        // The counter gives a new file name per call. The body travels as a file because database
        // bytes cannot stand inside the JSON of the route.
        std::string file = Sandbox::homeDirectory() + "/served-" + std::to_string(++m_served);
        ASSERT_TRUE(FileSystem::writeFileAtomically(file, body));
        addRoute(R"({"name": "test.download", "path": ")" + std::string(kDownloadPath) + R"(", "status": )" + std::to_string(status)
            + R"(, "contentType": "application/octet-stream", "bodyFile": ")" + file + R"("})");
    }

    bool download()
    {
        DavevuWordUpdater updater;
        // -1 means no answer yet, 0 means the old file was kept and 1 means it was replaced. A
        // timeout leaves -1, which fails the expectation below and returns false.
        std::atomic<int> outcome { -1 };
        updater.downloadSqlite([&](bool replaced) { outcome = replaced ? 1 : 0; });
        EXPECT_TRUE(runUntil([&] { return outcome >= 0; }));
        return outcome == 1;
    }

    int m_served = 0;
};

TEST_F(SuggestionDownloadTest, OnlyADatabaseWithTheWordsTableReplacesTheOldOne)
{
    std::string scratch = Sandbox::homeDirectory() + "/scratch.sqlite";
    auto fileText = [&](const std::string& table) {
        writeDatabase(scratch, table, "新词");
        return FileSystem::readTextFile(scratch).value_or("");
    };
    // Kept as a string in memory, so the later rewrite of the scratch file does not change it, and
    // the truncated case can cut it in half.
    std::string good = fileText("words");
    struct Case {
        const char* name;
        std::string body;
        int status;
        bool replaced;
    };
    // Three of the four refused bodies arrive with status 200, so the status alone cannot decide.
    // The truncated one even begins with a valid SQLite header.
    const Case cases[] = {
        { "a database", good, 200, true },
        { "an error page", "<html><body>服务器维护中</body></html>", 200, false },
        { "a database without words", fileText("other"), 200, false },
        { "a truncated database", good.substr(0, good.size() / 2), 200, false },
        { "not found", "missing", 404, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Close the connection before its file is removed and rewritten, or it could go on reading
        // the old one.
        DBConnection::closeSharedDatabase();
        writeDatabase(databasePath(), "words", "旧词");
        // Without this the time stored by the first, successful case would still be there and make
        // the refused ones look like updates.
        NSUserDefaults::standardUserDefaults()->removeObjectForKey(DavevuWordUpdater::kLastUpdateKey);
        serve(c.body, c.status);

        EXPECT_EQ(download(), c.replaced);
        // Close again so that the searches below open the file that is on disk after the download.
        DBConnection::closeSharedDatabase();
        double stored = NSUserDefaults::standardUserDefaults()->doubleForKey(DavevuWordUpdater::kLastUpdateKey);
        EXPECT_EQ(stored > 0, c.replaced);
        // The two counts are opposites: after a replacement the new word gives 1 and the old 0,
        // after a refusal the new gives 0 and the old 1.
        EXPECT_EQ(SearchKeyword::searchKeywordArrayWithKeyword("新词").size(), c.replaced ? 1u : 0u);
        EXPECT_EQ(SearchKeyword::searchKeywordArrayWithKeyword("旧词").size(), c.replaced ? 0u : 1u);
        // The temporary file must be gone whether it was taken over or refused.
        EXPECT_FALSE(FileSystem::exists(databasePath() + ".download"));
    }
}

using EmptyKeywordSearchTest = FrontPageRequestTest;

TEST_F(EmptyKeywordSearchTest, SendsNothingAndCallsNobodyBack)
{
    auto delegate = makeDelegate();
    auto request = std::make_shared<SearchRequest>();
    request->delegate = delegate;
    request->fetchSearchResultWithKeyword_pageIndex_searchType_withGamecode("", 1, "game", 0);
    // Give a wrongly sent request time to go out; checked at once, the empty lists would prove
    // little.
    settle();
    EXPECT_TRUE(requestsTo("/content/cms/v3/rest/search/game").empty());
    EXPECT_TRUE(delegate->events.empty());
}
