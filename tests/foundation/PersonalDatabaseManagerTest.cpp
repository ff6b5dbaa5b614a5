/*
 * Checks that favourite news, favourite picture groups and the history of watched live rooms go
 * into PersonalDatabaseManager's database and come back in the right order. The fixture installs a
 * hand-driven clock before a test body runs, so a test can give its rows distinct times and
 * newest-first order does not depend on the machine's speed. Most checks read back through the
 * manager, while the tests for missing tables and for a damaged file also look at the database
 * file itself. The last tests leave the normal path: tables that do not exist yet, a file that is
 * no database, and a folder that cannot be written.
 */
#include "tests/foundation/DatabaseTestSupport.h"

#include "foundation/Model/PersonalDatabaseManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/TestClock.h"

namespace {

class PersonalDatabaseManagerTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        Clock::setCurrent(clock);
    }

    void TearDown() override
    {
        // Undoes SetUp in reverse order. The current clock is shared by the whole process, so a
        // later test would otherwise start with this fixture's clock.
        Clock::setCurrent(nullptr);
        DatabaseTest::TearDown();
    }

    static std::shared_ptr<NewsDetail> news(int64_t id, const std::string& title)
    {
        auto item = std::make_shared<NewsDetail>();
        item->newsId = id;
        item->title = title;
        return item;
    }

    // Fills in the id and the title and leaves the rest at its defaults; a test that needs a date
    // or a view count sets it on the returned object.
    static std::shared_ptr<LiveDetail> room(const std::string& roomId, const std::string& title)
    {
        auto item = std::make_shared<LiveDetail>();
        item->liveRoomId = roomId;
        item->liveTitle = title;
        return item;
    }

    // Collects one string field from a list of favourites or rooms, with the member pointer
    // choosing the field. A read that gave no list counts as an empty one, so it shows up as a
    // mismatch with the expected titles instead of dereferencing an empty optional.
    template<typename T>
    static std::vector<std::string> titles(const std::optional<std::vector<std::shared_ptr<T>>>& items, std::string T::*field)
    {
        std::vector<std::string> texts;
        for (const auto& item : items.value_or(std::vector<std::shared_ptr<T>>()))
            texts.push_back((*item).*field);
        return texts;
    }

    // The fixture keeps its own pointer so that a test can advance the very clock that SetUp made
    // current.
    std::shared_ptr<TestClock> clock = std::make_shared<TestClock>(1'700'000'000.0, 1000.0);
    PersonalDatabaseManager manager;
};

} // namespace

TEST_F(PersonalDatabaseManagerTest, NewsFavouriteIsAddedOnceAndRemoved)
{
    // The low 32 bits of this id are all zero. If it were cut to 32 bits on the way, it would be
    // stored as 0, and the question about id 0 below would answer true.
    auto article = news(int64_t(1) << 40, "deep id");
    EXPECT_TRUE(manager.setFavorited_withNews(true, article));
    EXPECT_FALSE(manager.setFavorited_withNews(true, article));
    EXPECT_EQ(manager.getFavoriteNewsCount(), 1);
    EXPECT_TRUE(manager.newsIsFavoriteWithID(int64_t(1) << 40));
    EXPECT_FALSE(manager.newsIsFavoriteWithID(0)) << "the low 32 bits are not the id";

    EXPECT_TRUE(manager.setFavorited_withNews(false, article));
    EXPECT_FALSE(manager.newsIsFavoriteWithID(int64_t(1) << 40));
    EXPECT_FALSE(manager.insertNews(nullptr));
    EXPECT_FALSE(manager.deleteNews(nullptr));
}

TEST_F(PersonalDatabaseManagerTest, FavouritesComeNewestFirstWithTheirFields)
{
    auto first = news(1, "first");
    first->gameCode = "2001";
    first->orderts = 1234.5;
    // Too large for 32 bits, so the value survives only if it is kept as a 64-bit integer from end
    // to end.
    first->isNewsSetTop = int64_t(1) << 35;
    first->commentCount = 12;
    ASSERT_TRUE(manager.insertNews(first));
    // Gives the next row a later time. With equal times, newest first would not settle the order.
    clock->advance(1);
    ASSERT_TRUE(manager.insertNews(news(2, "second")));
    clock->advance(1);
    ASSERT_TRUE(manager.insertNews(news(3, "third")));
    clock->advance(1);
    // The refused duplicate comes at the latest time of all. Had it replaced the stored row,
    // "first again" would head the list below instead of "first" ending it.
    EXPECT_FALSE(manager.insertNews(news(1, "first again")));

    auto favourites = manager.getAllFavoriteNews();
    EXPECT_EQ(titles(favourites, &NewsDetail::title), (std::vector<std::string> { "third", "second", "first" }));
    const auto& stored = *favourites->back();
    EXPECT_EQ(stored.newsId, 1);
    EXPECT_EQ(stored.gameCode, "2001");
    EXPECT_EQ(stored.orderts, 1234.5);
    EXPECT_EQ(stored.isNewsSetTop, int64_t(1) << 35);
    EXPECT_EQ(stored.commentCount, 12);

    EXPECT_TRUE(manager.clearFavoriteNews());
    // A cleared table gives a list with nothing in it, which differs from the empty optional that
    // a missing table gives.
    EXPECT_EQ(manager.getAllFavoriteNews()->size(), 0u);
}

TEST_F(PersonalDatabaseManagerTest, PictureGroupFavourites)
{
    auto group = std::make_shared<StrategyImageGrp>();
    group->picGroupId = 55;
    group->title = "screens";
    group->photos = R"(["a.png","b.png"])";
    group->width = 640;
    EXPECT_TRUE(manager.setFavorited_withPhotoGroup(true, group));
    EXPECT_FALSE(manager.setFavorited_withPhotoGroup(true, group));
    EXPECT_TRUE(manager.photoGroupIsFavoriteWithID(55));
    EXPECT_EQ(manager.getFavoritePhotoGroupCount(), 1);

    auto stored = manager.getAllFavoritePhotoGroup();
    ASSERT_EQ(stored->size(), 1u);
    EXPECT_EQ(stored->front()->photos, group->photos);
    EXPECT_EQ(stored->front()->width, 640);

    EXPECT_TRUE(manager.setFavorited_withPhotoGroup(false, group));
    EXPECT_FALSE(manager.photoGroupIsFavoriteWithID(55));
    // The one group is already gone, so this shows that clearing an empty table still counts as
    // success.
    EXPECT_TRUE(manager.clearFavoritePhotos());
}

TEST_F(PersonalDatabaseManagerTest, WatchingARoomAgainRefreshesItAndMovesItToTheTop)
{
    ASSERT_TRUE(manager.addLiveHistory(room("r1", "one")));
    clock->advance(1);
    ASSERT_TRUE(manager.addLiveHistory(room("r2", "two")));
    // This step serves the second visit to r1 below: r1 returns at second 2 while r2 stays at
    // second 1, so r1 has to move to the front.
    clock->advance(1);
    EXPECT_EQ(titles(manager.getAllLiveHistory(), &LiveDetail::liveTitle), (std::vector<std::string> { "two", "one" }));

    auto again = room("r1", "one, renamed");
    again->viewSum = 99;
    EXPECT_TRUE(manager.addLiveHistory(again));
    EXPECT_EQ(titles(manager.getAllLiveHistory(), &LiveDetail::liveTitle), (std::vector<std::string> { "one, renamed", "two" }));
    EXPECT_EQ(manager.getAllLiveHistory()->front()->viewSum, 99);
    EXPECT_EQ(manager.getLiveHistoryCount(), 2);

    clock->advance(1);
    // False means that no row was added, not that the write failed: the next check finds the new
    // title at the front.
    EXPECT_FALSE(manager.insertLiveHistory(room("r2", "two, again"))) << "an existing room is updated instead";
    EXPECT_EQ(manager.getAllLiveHistory()->front()->liveTitle, "two, again");

    // The title differs from the stored one, so the row has to be found by its room id alone.
    EXPECT_TRUE(manager.deleteLiveIsHistory(room("r2", "")));
    EXPECT_FALSE(manager.liveIsHistoryWithID("r2"));
    EXPECT_TRUE(manager.clearLiveHistory());
    EXPECT_EQ(manager.getLiveHistoryCount(), 0);
}

TEST_F(PersonalDatabaseManagerTest, StartDatesRoundTrip)
{
    auto dated = room("dated", "dated");
    // The comparison below is exact, so the fraction must come back without any rounding.
    dated->liveStartDate = Date(1'700'000'123.456789);
    ASSERT_TRUE(manager.addLiveHistory(dated));
    ASSERT_TRUE(manager.addLiveHistory(room("undated", "undated")));

    auto history = manager.getAllLiveHistory();
    ASSERT_TRUE(history);
    // Both rooms were written at the same clock time, so the loop tells them apart by id and not
    // by position. The room without a date comes back with a date of 0 rather than with none.
    for (const auto& stored : *history) {
        ASSERT_TRUE(stored->liveStartDate);
        if (stored->liveRoomId == "dated")
            EXPECT_EQ(stored->liveStartDate->timeIntervalSince1970(), 1'700'000'123.456789);
        else
            EXPECT_EQ(stored->liveStartDate->timeIntervalSince1970(), 0);
    }
}

TEST_F(PersonalDatabaseManagerTest, TablesAppearOnWriteOrAtLaunch)
{
    // Reading a missing table gives an empty optional and does not create the table. Clearing
    // counts as a write, so it brings newsfavorite into being and nothing else.
    EXPECT_FALSE(manager.getAllLiveHistory());
    EXPECT_FALSE(manager.getAllFavoriteNews());
    EXPECT_TRUE(manager.clearFavoriteNews());
    EXPECT_EQ(tableNames(PersonalDatabaseManager::databasePath()), std::vector<std::string> { "newsfavorite" });

    manager.handleOldHistory();
    EXPECT_EQ(tableNames(PersonalDatabaseManager::databasePath()),
        (std::vector<std::string> { "livehistory", "newsfavorite", "photofavorite" }));
    ASSERT_TRUE(manager.getAllLiveHistory());
    EXPECT_TRUE(manager.getAllLiveHistory()->empty());
}

TEST_F(PersonalDatabaseManagerTest, DamagedDatabaseAnswersNothingAndIsKept)
{
    ASSERT_TRUE(FileSystem::writeFileAtomically(PersonalDatabaseManager::databasePath(), std::string_view("not a database at all")));
    EXPECT_FALSE(manager.insertNews(news(1, "x")));
    EXPECT_FALSE(manager.getAllFavoriteNews());
    EXPECT_EQ(manager.getFavoriteNewsCount(), 0);
    EXPECT_FALSE(manager.addLiveHistory(room("r", "r")));
    manager.handleOldHistory();
    // Neither the refused writes nor handleOldHistory may replace the damaged file with a new
    // database: its text is still what was put there.
    EXPECT_EQ(FileSystem::readTextFile(PersonalDatabaseManager::databasePath()), "not a database at all");
}

TEST_F(PersonalDatabaseManagerTest, WritesInAReadOnlyFolderFail)
{
    // Creates the tables while the folder can still be written, so that the failures below come
    // from the folder and not from a missing database.
    manager.handleOldHistory();
    ReadOnlyFolder readOnly(Sandbox::cachesDirectory());
    SKIP_UNLESS_READ_ONLY(readOnly);
    EXPECT_FALSE(manager.insertNews(news(1, "x")));
    EXPECT_FALSE(manager.newsIsFavoriteWithID(1));
    EXPECT_FALSE(manager.addLiveHistory(room("r", "r")));
}
